# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's site in headless Chromium, used as a student uses it: opened, driven from the
keyboard, compared with the Linux window, opened again offline, and failing plainly."""

import collections
import gzip
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium.webdriver.common.keys import Keys

import readme
from browser import Browser, Server
from page import DIAGRAM_SIZE, SITE, START_DESCRIPTION, WINDOW_SIZE, SiteTestCase
from window import BOX, DIAGRAM, spots, spots_at
from xsession import wait_for

DIAL_1080_DESCRIPTION = ("O feixe deslocado é refletido pelo espelho a 47% do seu comprimento,"
                         " contado de cima, e chega dS = 0,678584 centímetros à direita do"
                         " feixe de referência.")
CANNOT_LOAD = ("Não foi possível carregar o espelho. Verifique a conexão com a internet e"
               " recarregue a página.")
NO_WEBASSEMBLY = ("Este navegador não executa WebAssembly, de que o espelho precisa. Abra esta"
                  " página em um navegador atual, como Chrome, Edge, Firefox ou Safari.")


class PageTest(SiteTestCase):
    def test_page_is_espelhos_own_and_reads_the_result_to_screen_readers(self):
        self.open()
        self.wait_for_window()
        page = self.browser.run(
            "return [document.documentElement.lang, document.title,"
            " document.querySelector('link[rel=icon]').href,"
            " document.getElementById('resultado').getAttribute('role')]")
        self.assertEqual(page[:2], ["pt", "espelho"])
        self.assertTrue(page[2].endswith("icon.svg"))
        self.assertEqual(page[3], "status")
        self.assertEqual(self.text("resultado"), "dS = 0 centímetros")
        self.assertEqual(self.text("descricao"), START_DESCRIPTION)
        self.assertEqual(self.browser.console(), [], "the page logged messages")

    def test_manifest_makes_it_installable(self):
        self.open()
        with urllib.request.urlopen(self.server.url + "manifest.webmanifest") as response:
            manifest = json.load(response)
        self.assertEqual((manifest["name"], manifest["lang"], manifest["display"]),
                         ("espelho", "pt", "standalone"))
        sizes = {icon["sizes"] for icon in manifest["icons"]}
        self.assertLessEqual({"192x192", "512x512"}, sizes)
        for icon in manifest["icons"]:
            with urllib.request.urlopen(self.server.url + icon["src"]) as response:
                self.assertEqual(response.headers["Content-Type"], icon["type"])
                image = response.read()
            if icon["sizes"] != "any":
                size = subprocess.run(["identify", "-format", "%wx%h", "png:-"], input=image,
                                      capture_output=True, check=True).stdout.decode()
                self.assertEqual(size, icon["sizes"], icon["src"])

    def test_wasm_is_served_as_application_wasm(self):
        self.open()
        with urllib.request.urlopen(self.server.url + "espelho.wasm") as response:
            self.assertEqual(response.headers["Content-Type"], "application/wasm")
            self.assertEqual(response.read(4), b"\0asm")


class KeyboardTest(SiteTestCase):
    """The desktop's keyboard in the page: Tab order, dial keys, typing in a box."""

    def setUp(self):
        self.open()
        self.wait_for_window()

    def test_keys_give_the_desktops_results(self):
        cases = [
            # From the first box, d, past R, H and v to the dial, then to its end.
            ("dial at its end", [Keys.TAB] * 4 + [Keys.END], "dS = 0,678584 centímetros",
             [205, 244]),
            ("one step back", [Keys.DOWN], "dS = 0,633345 centímetros", [205, 241]),
            ("back to the start", [Keys.HOME], "dS = 0 centímetros", [205]),
        ]
        for name, keys, result, expected_spots in cases:
            with self.subTest(name):
                self.keys(*keys)
                self.wait_for_result(result)
                wait_for(lambda: spots_at(self.spots(), expected_spots), timeout=30,
                         what=f"spots at {expected_spots}")

    def test_typing_in_a_box_recomputes_at_each_keystroke(self):
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        self.click(BOX["d"])
        self.keys((Keys.CONTROL, "a"), "4")
        self.wait_for_result("dS = 0,180956 centímetros")
        self.keys("5")
        self.wait_for_result("dS = 2,03575 centímetros")

    def test_description_follows_the_picture(self):
        self.assertEqual(self.text("descricao"), START_DESCRIPTION)
        self.keys(*[Keys.TAB] * 4, Keys.END)
        wait_for(lambda: self.text("descricao") == DIAL_1080_DESCRIPTION, timeout=30,
                 what="the description at 1080 Hz")


@unittest.skipUnless(os.environ.get("ESPELHO"), "no Linux build to compare with: configure the web"
                     " build with -DESPELHO_LINUX_BINARY=path/to/espelho, as ./test does")
class LinuxWindowTest(SiteTestCase):
    """The diagram in the page, pixel for pixel the diagram in the Linux window."""

    def test_diagram_equals_the_linux_windows(self):
        app = self.start()
        self.open()
        self.wait_for_window()
        linux = lambda: app.frame().region(*DIAGRAM, *DIAGRAM_SIZE)
        self.assertEqual(self.diagram(), linux(), "at the start")
        app.click(105, 120)  # the H box, then on to the dial and its end
        app.keys("Tab", "End")
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        wait_for(lambda: spots_at(spots(app.frame()), [205, 244]), what="the Linux spots")
        wait_for(lambda: spots_at(self.spots(), [205, 244]), what="the page's spots")
        self.assertEqual(self.diagram(), linux(), "with the dial at 1080")
        self.close(app)

    def test_window_is_the_linux_windows_but_for_a_few_glyph_pixels(self):
        # The same font, size and geometry: only the rasterizing of some glyphs differs (150
        # pixels as measured). A larger font, a text cut off or moved, or anything drawn over
        # the window (the dial's page control left visible: 324) changes more.
        app = self.start()
        self.open()
        self.wait_for_window()
        linux = app.frame()
        page = self.browser.screenshot()
        left, top = self.at((0, 0))
        differing = [(x, y) for y in range(WINDOW_SIZE[1]) for x in range(WINDOW_SIZE[0])
                     if max(abs(a - b) for a, b in zip(page(left + x, top + y), linux(x, y))) > 64]
        self.assertLessEqual(len(differing), 200, f"pixels that differ, among them {differing[::25]}")
        self.close(app)


@unittest.skipUnless(os.environ.get("ESPELHO"), "no Linux build to compare with: configure the web"
                     " build with -DESPELHO_LINUX_BINARY=path/to/espelho, as ./test does")
class BrowserLanguageTest(SiteTestCase):
    """The page's boxes write numbers as the browser's language does, as the desktop's
    write them as the session's: "15,000" in Portuguese, "15.000" in English."""

    # The d box's text, in the window.
    D_TEXT = (70, 30, 60, 20)

    def box_pixels(self, frame, left=0, top=0):
        x, y, width, height = self.D_TEXT
        return [frame(left + x + i, top + y + j) for j in range(height) for i in range(width)]

    def test_boxes_write_numbers_in_the_browsers_language(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.stop)
        languages = {"pt-BR": "pt_BR.UTF-8", "en-US": "C.UTF-8"}
        linux, page = {}, {}
        for language, locale in languages.items():
            app = self.start(LANG=locale, LC_ALL=locale)
            linux[language] = self.box_pixels(app.frame())
            self.close(app)
            # A browser that asks for pages in that language.
            self.browser = Browser(arguments=[f"--lang={language}", f"--accept-lang={language}"])
            self.addCleanup(self.browser.close)
            self.browser.driver.get(self.server.url)
            self.wait_for_window()
            page[language] = self.box_pixels(self.browser.screenshot(), *self.at((0, 0)))

        def apart(a, b):
            return sum(max(abs(p - q) for p, q in zip(one, other)) > 64 for one, other in zip(a, b))
        for language, other in (("pt-BR", "en-US"), ("en-US", "pt-BR")):
            with self.subTest(language):
                # Nearer the desktop's box of its language than the other's: a comma is a
                # few pixels, a glyph's rasterizing a few more.
                self.assertLess(apart(page[language], linux[language]),
                                apart(page[language], linux[other]),
                                f"the page in {language} writes its boxes' numbers as in {other}")


class OfflineTest(SiteTestCase):
    def test_page_opens_again_without_the_server(self):
        self.open()
        self.wait_for_window()
        # The service worker keeps the site once it controls the page.
        self.browser.wait_for("return navigator.serviceWorker.controller !== null",
                              what="the service worker")
        self.browser.driver.get("about:blank")
        self.server.stop()
        # The offline copy alone: the browser's HTTP cache holds the files too.
        self.browser.driver.execute_cdp_cmd("Network.enable", {})
        self.browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.browser.driver.get(self.server.url)
        self.wait_for_window()
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")


BENCH_README = pathlib.Path(readme.ROOT) / "bench" / "README.md"


class DownloadTest(SiteTestCase):
    """A student's first visit, from a server that sends the site's compressed copies and from
    one that compresses as it sends."""

    def test_compressed_copies_are_the_files(self):
        for path in sorted(SITE.iterdir()):
            if path.suffix in (".br", ".gz"):
                continue
            with self.subTest(path.name):
                br, gz = (path.with_name(path.name + suffix) for suffix in (".br", ".gz"))
                if path.suffix == ".png":
                    self.assertFalse(br.exists() or gz.exists())
                    continue
                self.assertEqual(gzip.decompress(gz.read_bytes()), path.read_bytes())
                brotli = subprocess.run(["brotli", "--decompress", "--stdout", br],
                                        capture_output=True, check=True)
                self.assertEqual(brotli.stdout, path.read_bytes())

    def test_the_site_holds_no_folder_it_was_built_in(self):
        # Or two builds of one source in two folders would differ, and so would their first
        # visits, which the budget below holds to a margin of a few kilobytes.
        folders = {os.path.realpath(SITE.parent).encode(), os.path.realpath(readme.ROOT).encode()}
        for path in sorted(SITE.iterdir()):
            with self.subTest(path.name):
                data = path.read_bytes()
                self.assertEqual([folder for folder in folders if folder in data], [])

    def first_visit(self, compression):
        """A first visit from a server of this compression, until the service worker has
        kept the whole site."""
        self.serve(compression=compression)
        self.browser.driver.get(self.server.url)
        self.wait_for_window()
        self.browser.wait_for("return navigator.serviceWorker.controller !== null",
                              what="the service worker")

    def test_first_visit_stays_within_the_stated_budget(self):
        # Both pages state it; a first visit counts every byte the server sent, headers
        # included, until the service worker keeps the site, as the benchmark counts them.
        bench = " ".join(BENCH_README.read_text(encoding="utf-8").split())
        precompressed, gzipped = re.search(
            r"a budget: ([\d,]+) bytes from a server sending the compressed copies, ([\d,]+) from"
            r" one gzipping as it sends", bench).groups()
        self.assertIn(f"at most {precompressed} bytes from a server sending the compressed"
                      f" copies and {gzipped} from one gzipping", " ".join(readme.text().split()))
        for compression, budget in (("precompressed", precompressed), ("gzip", gzipped)):
            with self.subTest(compression):
                self.first_visit(compression)
                self.server.stop()  # once every answer under way has gone
                sent = sum(size for _, _, size in self.server.transfers)
                self.assertLessEqual(sent, int(budget.replace(",", "")), f"{sent:,} bytes")

    def test_first_visit_downloads_each_file_once(self):
        program = (SITE / "espelho.wasm").stat().st_size
        for compression, sent in (("precompressed", (SITE / "espelho.wasm.br").stat().st_size),
                                  ("gzip", len(gzip.compress((SITE / "espelho.wasm").read_bytes(),
                                                             6, mtime=0)))):
            with self.subTest(compression):
                self.first_visit(compression)
                downloads = collections.Counter(
                    path for path, status, _ in self.server.transfers if status == 200)
                self.assertEqual([path for path, count in downloads.items() if count > 1], [])
                # Compressed on the network, whole in the offline copy.
                (wasm,) = [size for path, status, size in self.server.transfers
                           if path == "/espelho.wasm" and status == 200]
                self.assertGreater(wasm, sent)
                self.assertLess(wasm, sent + 1000)
                self.assertEqual(self.browser.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "caches.keys().then(names => caches.open(names[0]))"
                    "  .then(cache => cache.match('espelho.wasm'))"
                    "  .then(response => response.arrayBuffer())"
                    "  .then(bytes => done(bytes.byteLength));"), program)


def lay_out(site, templates, program, compressors=(), env=None):
    """Lays out a build of the site in site, as the build does, from the page's templates and
    a folder that holds the program; with compressors, (brotli, pigz), the compressed copies
    too."""
    compression = [f"-D{name}={path}" for name, path in zip(["BROTLI", "PIGZ"], compressors)]
    subprocess.run(["cmake", f"-DSOURCE_DIR={templates}", f"-DBINARY_DIR={program}",
                    f"-DSITE={site}", f"-DICON={os.environ['ESPELHO_ICON']}",
                    f"-DQRCODE_JS={os.environ['ESPELHO_QRCODE_JS']}",
                    f"-DRSVG_CONVERT={os.environ['RSVG_CONVERT']}", *compression,
                    "-P", os.environ["ESPELHO_SITE_SCRIPT"]], check=True, capture_output=True,
                   env=env)


def program_folder(folder):
    """A folder in folder with the built program, as the build leaves it for the site."""
    program = folder / "program"
    program.mkdir()
    for name in ["espelho.js", "espelho.wasm", "desafio.js", "desafio.wasm"]:
        shutil.copy(SITE / name, program)
    return program


class CompressionTest(unittest.TestCase):
    def test_gzip_copies_are_made_on_as_many_cores_as_the_build_is_given(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="espelho-compression-"))
        self.addCleanup(shutil.rmtree, folder)
        program = program_folder(folder)
        # A pigz that tells what it was asked; pigz itself takes every core unless told.
        calls = folder / "pigz.log"
        pigz = folder / "pigz"
        pigz.write_text(f'#!/bin/sh\necho "$*" >>{calls}\n')
        pigz.chmod(0o755)
        templates = os.path.dirname(os.environ["ESPELHO_SITE_SCRIPT"])
        for level, threads in [("3", "--processes 3"), ("", None), (None, None)]:
            with self.subTest(CMAKE_BUILD_PARALLEL_LEVEL=level):
                calls.unlink(missing_ok=True)
                env = {name: value for name, value in os.environ.items()
                       if name != "CMAKE_BUILD_PARALLEL_LEVEL"}
                if level is not None:
                    env["CMAKE_BUILD_PARALLEL_LEVEL"] = level
                lay_out(folder / "site", templates, program, ("/bin/true", pigz), env)
                asked = calls.read_text().splitlines()
                self.assertTrue(any(call.endswith("/espelho.wasm") for call in asked), asked)
                for call in asked:
                    if threads:
                        self.assertIn(f" {threads} ", f" {call} ")
                    else:
                        self.assertNotRegex(call, r"(^| )(-p|--processes)")


class NewBuildTest(SiteTestCase):
    """A returning visitor, whose browser keeps the site, gets a new build laid over the old one."""

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="espelho-builds-"))
        self.addCleanup(shutil.rmtree, self.folder)
        self.templates = self.folder / "templates"
        shutil.copytree(os.path.dirname(os.environ["ESPELHO_SITE_SCRIPT"]), self.templates)
        self.program = program_folder(self.folder)
        self.root = self.folder / "site"
        lay_out(self.root, self.templates, self.program)
        # Files an hour old, which a browser's HTTP cache takes as fresh for minutes.
        hour_ago = os.path.getmtime(self.root / "index.html") - 3600
        for path in self.root.iterdir():
            os.utime(path, (hour_ago, hour_ago))

    def programs_kept(self):
        """For each cache of the site's, the end of the program it keeps."""
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
            "  .then(cache => cache.match('espelho.wasm'))"
            "  .then(response => response.arrayBuffer())"
            "  .then(bytes => new TextDecoder('latin1').decode(bytes.slice(-40))))))"
            ".then(done);")

    def returns_for(self, what):
        """Opens the page again and again, as a returning visitor does, staying a few seconds
        each time (the browser looks for a new build after the page has loaded), until what()
        is true."""
        def back():
            self.browser.driver.get(self.server.url)
            self.wait_for_window()
            time.sleep(3)
            return what()
        wait_for(back, timeout=120, what="the new build")

    def test_new_build_reaches_a_returning_visitor(self):
        self.open(self.root)
        self.wait_for_window()
        self.browser.wait_for("return navigator.serviceWorker.controller !== null",
                              what="the service worker")

        # The page changes: the visitor gets the new page.
        page = self.templates / "index.html.in"
        page.write_text(page.read_text(encoding="utf-8").replace("</main>", "</main><!-- a new page -->"),
                        encoding="utf-8")
        lay_out(self.root, self.templates, self.program)
        self.returns_for(lambda: "a new page" in self.browser.driver.page_source)

        # Only the program changes, not even in size: its last section, which browsers pass
        # over, renamed. The visitor's browser keeps the new program, and the old one no more.
        wasm = self.program / "espelho.wasm"
        program = wasm.read_bytes()
        self.assertEqual(program.count(b"target_features"), 1)
        wasm.write_bytes(program.replace(b"target_features", b"espelho_feature"))
        lay_out(self.root, self.templates, self.program)
        self.returns_for(lambda: ["espelho_feature" in end for end in self.programs_kept()] == [True])


class ProgressTest(SiteTestCase):
    def test_progress_bar_follows_the_download(self):
        self.serve()
        # A slow line: the program's 7 MB take seconds to come.
        self.browser.driver.execute_cdp_cmd("Network.enable", {})
        self.browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": 1_000_000,
            "uploadThroughput": 1_000_000})
        self.browser.driver.get(self.server.url)
        self.browser.wait_for("const bar = document.getElementById('progresso');"
                              " return bar.position > 0 && bar.position < 1;",
                              what="the progress bar part of the way")
        # Named for screen readers, as its role alone says nothing of what loads.
        self.browser.driver.execute_cdp_cmd("Accessibility.enable", {})
        bars = [node.get("name", {}).get("value") for node in
                self.browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                if node.get("role", {}).get("value") == "progressbar"]
        self.assertEqual(bars, ["Carregando o espelho…"])
        self.wait_for_window()


class ReadmeServerTest(SiteTestCase):
    def take_turns_for(self, port):
        """Waits while another run of this test holds the port, until the test ends: the
        name of an abstract socket is one for the machine's network, which the web tests of
        a new system beside this one share."""
        turn = socket.socket(socket.AF_UNIX)
        self.addCleanup(turn.close)
        deadline = time.monotonic() + 600
        while True:
            try:
                return turn.bind(f"\0espelho-test-port-{port}")
            except OSError:
                if time.monotonic() > deadline:
                    self.fail(f"port {port} was never free of another run of this test")
                time.sleep(0.5)

    def test_readmes_server_line_serves_a_site_that_opens(self):
        (command,) = [line for line in readme.commands() if "http.server" in line]
        (address,) = re.findall(r"then open <(http://[^>]+)>", readme.text())
        # The README's port: another program on it would be tested in the server's place.
        port = urllib.parse.urlsplit(address).port
        self.take_turns_for(port)
        with socket.socket() as probe:
            # As the server binds it: past the connections of an earlier run still closing.
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                probe.bind(("127.0.0.1", port))
            except OSError as error:
                self.fail(f"port {port}, the README's, is taken by another program: {error}")
        # Run as written at the top of a clone, where the build left the site.
        top = tempfile.mkdtemp(prefix="espelho-clone-")
        self.addCleanup(shutil.rmtree, top)
        os.symlink(SITE.parent, os.path.join(top, "build-web"))
        # What the server says goes to a file: a pipe nobody reads would fill and stop it.
        said = open(os.path.join(top, "server.log"), "w+", encoding="utf-8")
        self.addCleanup(said.close)
        server = subprocess.Popen(command, shell=True, cwd=top, stdout=subprocess.DEVNULL,
                                  stderr=said, text=True, start_new_session=True)

        def stop():
            os.killpg(server.pid, signal.SIGTERM)
            server.wait(30)

        self.addCleanup(stop)

        def answers():
            if server.poll() is not None:
                said.seek(0)
                raise AssertionError(f"{command} ended: {said.read()}")
            try:
                with urllib.request.urlopen(address + "espelho.wasm", timeout=10) as response:
                    return response.headers["Content-Type"]
            except urllib.error.HTTPError as error:
                said.seek(0)
                raise AssertionError(f"{command} answers {error.code} for the program: "
                                     f"{said.read()}") from None
            except OSError:
                return None

        self.assertEqual(wait_for(answers, what=address), "application/wasm")
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.browser.driver.get(address)
        self.wait_for_window()
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class ReadmeApacheTest(SiteTestCase):
    """The README's lines for Apache, in an Apache of the test's own serving the site in a
    folder, as a school's server does."""

    def setUp(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="espelho-apache-"))
        self.addCleanup(shutil.rmtree, folder)
        # Apache reads the site as nobody: a copy of its own, since the build may lie in a
        # folder that only its owner may enter, as a fresh clone in a temporary folder does.
        folder.chmod(0o755)
        shutil.copytree(SITE, folder / "espelho")
        port = free_port()
        modules = "/usr/lib/apache2/modules"
        config = [f"Listen 127.0.0.1:{port}", "ServerName 127.0.0.1",
                  f"PidFile {folder}/apache.pid", f"ErrorLog {folder}/error.log",
                  'LogFormat "%U %>s %B" sent', f"CustomLog {folder}/sent.log sent",
                  "User nobody", "Group nogroup", "TypesConfig /etc/mime.types",
                  *(f"LoadModule {name}_module {modules}/mod_{name}.so"
                    for name in ("mpm_event", "authz_core", "mime", "dir", "rewrite", "headers")),
                  f"DocumentRoot {folder}", f"<Directory {folder}>",
                  "Options FollowSymLinks", "Require all granted",
                  *readme.block("With Apache"), "</Directory>"]
        (folder / "apache.conf").write_text("\n".join(config) + "\n", encoding="utf-8")
        apache = subprocess.Popen(["/usr/sbin/apache2", "-X", "-f", folder / "apache.conf"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        self.addCleanup(apache.wait, 30)
        self.addCleanup(apache.terminate)
        self.url = f"http://127.0.0.1:{port}/espelho/"
        self.folder = folder

        def answers():
            if apache.poll() is not None:
                raise AssertionError((folder / "error.log").read_text(encoding="utf-8"))
            try:
                with urllib.request.urlopen(self.url):
                    return True
            except urllib.error.HTTPError as error:
                raise AssertionError(f"Apache answers {error.code} for the site: "
                                     + (folder / "error.log").read_text(encoding="utf-8")) from None
            except OSError:
                return False

        wait_for(answers, what="Apache")

    def get(self, path, encodings):
        request = urllib.request.Request(self.url + path, headers={"Accept-Encoding": encodings})
        with urllib.request.urlopen(request) as response:
            return response.headers, response.read()

    def test_sends_each_file_compressed_as_the_browser_takes_it(self):
        program = (SITE / "espelho.wasm").read_bytes()
        for encodings, coding in (("gzip, deflate, br, zstd", "br"), ("gzip, deflate", "gzip"),
                                  ("identity", None)):
            with self.subTest(encodings):
                headers, body = self.get("espelho.wasm", encodings)
                self.assertEqual(headers["Content-Type"], "application/wasm")
                self.assertEqual(headers["Content-Encoding"], coding)
                self.assertIn("Accept-Encoding", headers["Vary"])
                if coding == "br":
                    body = subprocess.run(["brotli", "--decompress"], input=body,
                                          capture_output=True, check=True).stdout
                elif coding == "gzip":
                    body = gzip.decompress(body)
                self.assertEqual(body, program)
        headers, _ = self.get("icon-512.png", "gzip, deflate, br, zstd")
        self.assertEqual((headers["Content-Type"], headers["Content-Encoding"]), ("image/png", None))

    def test_first_visit_downloads_the_program_once_in_brotli(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.browser.driver.get(self.url)
        self.wait_for_window()
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        self.browser.wait_for("return navigator.serviceWorker.controller !== null",
                              what="the service worker")
        sent = [line.split() for line in
                (self.folder / "sent.log").read_text(encoding="utf-8").splitlines()]
        self.assertEqual([size for path, status, size in sent
                          if path.startswith("/espelho/espelho.wasm") and status == "200"],
                         [str((SITE / "espelho.wasm.br").stat().st_size)])


class SubFolderTest(SiteTestCase):
    def test_site_works_from_a_folder_of_a_larger_site(self):
        self.serve_in_folder()
        self.browser.driver.get(self.server.url + "espelho/")
        self.wait_for_window()
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        scope = self.browser.wait_for("return navigator.serviceWorker.ready"
                                      ".then(registration => registration.scope)",
                                      what="the service worker")
        self.assertEqual(scope, self.server.url + "espelho/")
        with urllib.request.urlopen(self.server.url + "espelho/manifest.webmanifest") as response:
            manifest = json.load(response)
        base = self.server.url + "espelho/manifest.webmanifest"
        self.assertEqual(urllib.parse.urljoin(base, manifest["start_url"]), self.server.url + "espelho/")
        self.assertEqual(urllib.parse.urljoin(base, manifest["scope"]), self.server.url + "espelho/")


class FailureTest(SiteTestCase):
    def assertSays(self, message):
        self.browser.wait_for("return !document.getElementById('erro').hidden",
                              what="the error message")
        self.assertEqual(self.text("erro"), message)
        # Announced as it appears.
        self.assertEqual(self.browser.run("return document.getElementById('erro').getAttribute('role')"),
                         "alert")
        self.assertTrue(self.browser.run("return document.getElementById('tela').hidden"))

    def test_missing_program_says_so_in_portuguese(self):
        root = pathlib.Path(tempfile.mkdtemp(prefix="espelho-site-"))
        self.addCleanup(shutil.rmtree, root)
        shutil.copytree(SITE, root, dirs_exist_ok=True)
        (root / "espelho.wasm").unlink()
        self.open(root)
        self.assertSays(CANNOT_LOAD)

    def test_browser_without_webassembly_is_told_so(self):
        self.serve()
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": "delete window.WebAssembly;"})
        self.browser.driver.get(self.server.url)
        self.assertSays(NO_WEBASSEMBLY)


if __name__ == "__main__":
    unittest.main()
