#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Measures espelho's site beside a bare Qt page in the same page and prints one table.

Usage: bench/measure_web.py BUILD_DIR [--runs N]
"""

import argparse
import collections
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path[:0] = [os.path.join(os.path.dirname(__file__), "..", "tests", folder)
                for folder in ("web", "e2e")]
from browser import Browser, Server  # noqa: E402

# Stamps the moment the page first shows a result, counted from the navigation.
FIRST_RESULT = """
new MutationObserver((changes, observer) => {
  if (document.getElementById('resultado').textContent) {
    window.firstResult = performance.now();
    observer.disconnect();
  }
}).observe(document, {subtree: true, childList: true, characterData: true});
"""


SERVERS = {
    "precompressed": "from a server that sends the site's .br and .gz copies",
    "gzip": "from a server that gzips as it sends, at its default level",
}


def first_visit(site, compression):
    """A student's first visit, with nothing cached: the bytes the server sent for each path
    (every fetch of the page and its service worker, headers included, summed) once the
    service worker keeps the site, and the milliseconds from navigation to the first result."""
    server = Server(site, compression=compression)
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                       {"source": FIRST_RESULT})
        browser.driver.get(server.url)
        time = browser.wait_for("return window.firstResult", what="the first result")
        browser.wait_for("return navigator.serviceWorker.controller !== null",
                         what="the service worker")
    finally:
        browser.close()
        server.stop()
    sent = collections.Counter()
    for path, _, size in server.transfers:
        sent[path] += size
    return sent, time


# A record and a remove, each from the student's key or click to the frame that shows it:
# the program's change, the page's table and graph made anew, and the browser's layout.
CHANGES = """
const done = arguments[arguments.length - 1];
const frame = () => new Promise((shown) => requestAnimationFrame(() => setTimeout(shown, 0)));
(async () => {
  let start = performance.now();
  document.dispatchEvent(new KeyboardEvent("keydown", {key: "Enter", ctrlKey: true, bubbles: true}));
  await frame();
  const record = performance.now() - start;
  const buttons = document.querySelectorAll("#medidas-linhas [data-remover]");
  start = performance.now();
  buttons[buttons.length - 1].click();
  await frame();
  done([record, performance.now() - start, buttons.length]);
})();
"""


# A notebook of 999 readings as the browser keeps it.
STORED_999 = '{"medidas":[' + ",".join(
    f'{{"n":{n},"vluz":3,"d":15,"R":4.8,"H":0.2,"f":{n % 1081},'
    f'"dS":{0.000628319 * (n % 1081):.6g}}}' for n in range(1, 1000)) + "]}"


def notebook_changes(site, runs):
    """Milliseconds of a record and a remove in a notebook of 999 readings, in the page."""
    server = Server(site)
    browser = Browser()
    try:
        browser.driver.get(server.url)
        browser.run("localStorage.setItem('espelho.caderno', arguments[0])", STORED_999)
        browser.driver.refresh()
        browser.wait_for("return document.querySelectorAll('#medidas-linhas tr').length === 999",
                         what="the notebook of 999 readings")
        changes = []
        for _ in range(runs):
            record, remove, rows = browser.driver.execute_async_script(CHANGES)
            if rows != 1000:
                sys.exit(f"the page showed {rows} readings, not 1000")
            changes.append((record, remove))
    finally:
        browser.close()
        server.stop()
    return [statistics.median(column) for column in zip(*changes)]


# The eyepiece on a phone, from the student's action to the frame that shows it: a drum's
# step, as a finger's drag or a key moves it, and a reading recorded.
EYEPIECE = """
const done = arguments[arguments.length - 1];
const frame = () => new Promise((shown) => requestAnimationFrame(() => setTimeout(shown, 0)));
(async () => {
  const drum = document.getElementById("tambor");
  const steps = [];
  for (let i = 0; i < 21; ++i) {
    const start = performance.now();
    drum.value = drum.valueAsNumber + 1;
    drum.dispatchEvent(new Event("input", {bubbles: true}));
    await frame();
    steps.push(performance.now() - start);
  }
  const start = performance.now();
  document.dispatchEvent(new KeyboardEvent("keydown", {key: "Enter", ctrlKey: true, bubbles: true}));
  await frame();
  steps.sort((a, b) => a - b);
  done([steps[10], performance.now() - start]);
})();
"""


def as_a_phone(browser):
    """The browser as a phone's, 360 pixels wide, with touch; its DevTools command."""
    cdp = browser.driver.execute_cdp_cmd
    cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740,
        "deviceScaleFactor": 2, "mobile": True})
    cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return cdp


def eyepiece_on_a_phone(site, runs):
    """Milliseconds of a drum's step and a reading recorded in lab mode, on a phone's
    screen, 360 pixels wide, with the processor slowed four times."""
    server = Server(site)
    browser = Browser()
    try:
        cdp = as_a_phone(browser)
        browser.driver.get(server.url + "?ocular=1&f=720")
        browser.wait_for("return !document.getElementById('ocular').hidden",
                         what="the eyepiece")
        cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        figures = [browser.driver.execute_async_script(EYEPIECE) for _ in range(runs)]
    finally:
        browser.close()
        server.stop()
    return [statistics.median(column) for column in zip(*figures)]


def returning_on_a_phone(site, runs):
    """Milliseconds from navigation to the first result of a returning student on a phone,
    the processor slowed four times, with an empty notebook and with one of 999 readings."""
    server = Server(site)
    browser = Browser()
    try:
        cdp = as_a_phone(browser)
        cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_RESULT})
        browser.driver.get(server.url)
        browser.wait_for("return window.firstResult", what="the first result")
        cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        times = {"empty": [], "999": []}
        for _ in range(runs):  # interleaved
            for notebook, stored in (("empty", ""), ("999", STORED_999)):
                browser.run("localStorage.setItem('espelho.caderno', arguments[0])", stored)
                browser.driver.refresh()
                times[notebook].append(browser.wait_for("return window.firstResult",
                                                        what="the first result"))
    finally:
        browser.close()
        server.stop()
    return [statistics.median(times[notebook]) for notebook in ("empty", "999")]


# The teacher's "Conferir respostas", from the click to the frame that shows the verdicts.
CHECK = """
const done = arguments[arguments.length - 1];
const frame = () => new Promise((shown) => requestAnimationFrame(() => setTimeout(shown, 0)));
(async () => {
  const start = performance.now();
  document.getElementById("conferir-respostas").click();
  await frame();
  done([performance.now() - start, document.querySelectorAll("#respostas tbody tr").length]);
})();
"""


def receipts_checked_on_a_phone(site, runs, count=40):
    """Milliseconds of the teacher's page's check of a class's count receipts, on a phone's
    screen with the processor slowed four times: a class of count groups prepared, count
    answers of its first group given in the student's page (three a notebook, as a group
    gives them) and pasted."""
    server = Server(site)
    browser = Browser()
    try:
        browser.driver.get(server.url + "professor.html")
        browser.wait_for("return document.querySelectorAll('#entradas tbody tr').length == 4",
                         what="the teacher's form")
        browser.run(f"document.getElementById('grupos').value = '{count}';"
                    "document.getElementById('preparar').click();")
        link = browser.wait_for("return document.querySelector('.grupo a')?.href",
                                what="the groups' codes")
        receipts = []
        while len(receipts) < count:
            browser.run("localStorage.removeItem('espelho.caderno')")
            browser.driver.get(link)
            browser.wait_for("return !document.getElementById('resposta-linha').hidden",
                             what="the answer's field")
            for attempt in range(min(3, count - len(receipts))):
                told = browser.run(
                    "document.getElementById('resposta').value = arguments[0];"
                    "document.getElementById('conferir').click();"
                    "return document.getElementById('veredito').textContent;",
                    f"2,{500 + len(receipts):03d} ± 0,050")
                receipts.append(told.rsplit("Comprovante: ", 1)[1].rstrip("."))
        browser.driver.get(server.url + "professor.html")
        browser.wait_for("return document.querySelectorAll('#entradas tbody tr').length == 4",
                         what="the teacher's form")
        browser.run("document.getElementById('comprovantes').value = arguments[0];",
                    "\n".join(receipts))
        cdp = as_a_phone(browser)
        cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        figures = []
        for _ in range(runs):
            time, rows = browser.driver.execute_async_script(CHECK)
            if rows != count:
                sys.exit(f"the teacher's page judged {rows} receipts, not {count}")
            figures.append(time)
    finally:
        browser.close()
        server.stop()
    return statistics.median(figures)


def lay_out(site, program):
    """espelho's site, laid out as the build lays it out, around the program in folder program."""
    top = pathlib.Path(__file__).resolve().parent.parent
    icon = top / "packaging" / "io.github.espelho.Espelho.svg"
    qrcode = "/usr/share/javascript/qrcode-generator/qrcode.js"
    subprocess.run(["cmake", f"-DSOURCE_DIR={top / 'web'}", f"-DBINARY_DIR={program}",
                    f"-DSITE={site}", f"-DICON={icon}", f"-DQRCODE_JS={qrcode}",
                    *(f"-D{tool.upper().replace('-', '_')}={shutil.which(tool)}"
                      for tool in ("rsvg-convert", "brotli", "pigz")),
                    "-P", top / "web" / "site.cmake"], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    sites = {"espelho": build / "site"}
    # The bare page: espelho's page and site with the label's program in its place.
    with tempfile.TemporaryDirectory(prefix="espelho-baseline-") as folder:
        program = pathlib.Path(folder) / "program"
        program.mkdir()
        for suffix in (".js", ".wasm"):
            shutil.copy(build / "bench" / f"baseline_label{suffix}", program / f"espelho{suffix}")
            # The teacher's page, as espelho's site has it.
            shutil.copy(build / f"desafio{suffix}", program)
        sites["one label"] = pathlib.Path(folder) / "site"
        lay_out(sites["one label"], program)

        record, remove = notebook_changes(sites["espelho"], args.runs)
        step, taken = eyepiece_on_a_phone(sites["espelho"], args.runs)
        empty, full = returning_on_a_phone(sites["espelho"], args.runs)
        checked = receipts_checked_on_a_phone(sites["espelho"], args.runs)
        runs = [(site, server) for site in sites for server in SERVERS]
        sent = {}
        times = {run: [] for run in runs}
        for _ in range(args.runs):  # interleaved, so that a busy moment hits all alike
            for site, server in runs:
                sent[site, server], time = first_visit(sites[site], server)
                times[site, server].append(time)

    print("first visit, bytes sent (every fetch, headers included)")
    for server, how in SERVERS.items():
        print(f"  {how}:")
        print(f"    {'':<24}{'espelho':>12}{'one label':>12}")
        for path in sorted(sent["espelho", server]):
            print(f"    {path:<24}{sent['espelho', server][path]:>12,}"
                  f"{sent['one label', server][path]:>12,}")
        totals = [sum(sent[site, server].values()) for site in sites]
        print(f"    {'total':<24}{totals[0]:>12,}{totals[1]:>12,}"
              f"   ({totals[0] / totals[1]:.2f}x)")
    print(f"navigation to the first result, ms (median of {args.runs})")
    for server, how in SERVERS.items():
        medians = [statistics.median(times[site, server]) for site in sites]
        print(f"  {how}: {medians[0]:.0f} and {medians[1]:.0f} for one label"
              f" ({medians[0] / medians[1]:.2f}x)")


    print(f"lab notebook of 999 readings, key or click to the frame that shows it, ms (median of {args.runs})")
    print(f"  a reading recorded: {record:.1f}; removed: {remove:.1f}")
    print(f"eyepiece on a phone, processor slowed 4x, action to the frame that shows it, ms"
          f" (median of {args.runs})")
    print(f"  a drum's step: {step:.1f}; a reading recorded: {taken:.1f}")
    print(f"returning student on a phone, processor slowed 4x, navigation to the first result,"
          f" ms (median of {args.runs})")
    print(f"  empty notebook: {empty:.0f}; notebook of 999 readings: {full:.0f}")
    print(f"teacher's page on a phone, processor slowed 4x, a class's 40 receipts checked, click"
          f" to the frame that shows the verdicts, ms (median of {args.runs}): {checked:.1f}")


if __name__ == "__main__":
    main()
