#!/usr/bin/python3
"""Measures espelho's site beside a bare Qt page in the same page and prints one table.

Usage: bench/measure_web.py BUILD_DIR [--runs N]
"""

import argparse
import gzip
import os
import pathlib
import shutil
import statistics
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


def downloads(site):
    """Bytes of each file of the first visit, gzip-compressed as a server sends them: the
    page loads the program, and the service worker fetches the whole site to keep it."""
    return {path.name: len(gzip.compress(path.read_bytes(), 9))
            for path in sorted(site.iterdir())}


def first_result(site):
    """Milliseconds from navigation to the first result, with nothing cached."""
    server = Server(site)
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                       {"source": FIRST_RESULT})
        browser.driver.get(server.url)
        return browser.wait_for("return window.firstResult", what="the first result")
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    sites = {"espelho": build / "site"}
    # The bare page: espelho's page and site with the label's program in its place.
    with tempfile.TemporaryDirectory(prefix="espelho-baseline-") as folder:
        sites["one label"] = pathlib.Path(folder)
        shutil.copytree(sites["espelho"], sites["one label"], dirs_exist_ok=True)
        for suffix in (".js", ".wasm"):
            shutil.copy(build / "bench" / f"baseline_label{suffix}",
                        sites["one label"] / f"espelho{suffix}")

        sizes = {name: downloads(site) for name, site in sites.items()}
        times = {name: [] for name in sites}
        for _ in range(args.runs):  # interleaved, so that a busy moment hits both
            for name, site in sites.items():
                times[name].append(first_result(site))

    print(f"{'first visit, gzip (bytes)':<28}{'espelho':>12}{'one label':>12}")
    for file in sizes["espelho"]:
        print(f"  {file:<26}{sizes['espelho'][file]:>12,}{sizes['one label'][file]:>12,}")
    totals = {name: sum(files.values()) for name, files in sizes.items()}
    print(f"  {'total':<26}{totals['espelho']:>12,}{totals['one label']:>12,}")
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"{'first result (ms, median of ' + str(args.runs) + ')':<28}"
          f"{medians['espelho']:>12.0f}{medians['one label']:>12.0f}")
    print(f"espelho against one label: {totals['espelho'] / totals['one label']:.2f}x the bytes,"
          f" {medians['espelho'] / medians['one label']:.2f}x the time to the first result")


if __name__ == "__main__":
    main()
