# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's site in a real browser: a local web server, as a school's static host serves the
site, and Debian's Chromium, headless, driven through Selenium."""

import email.utils
import functools
import gzip
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from xsession import Frame, wait_for


class _Counter:
    """A connection's outgoing stream, counted: the bytes the network carries to the browser."""

    def __init__(self, stream):
        self.stream = stream
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.stream.write(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class _Handler(http.server.SimpleHTTPRequestHandler):
    # What a well-set web server sends: browsers compile WebAssembly while it downloads
    # only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    # What a server compressing as it sends compresses: text, and the program once its type
    # is added to the server's list.
    compressed_types = ("text/", "application/wasm", "application/manifest+json",
                        "image/svg+xml")

    def setup(self):
        super().setup()
        self.wfile = _Counter(self.wfile)

    def handle_one_request(self):
        self.status = None
        before = self.wfile.count
        super().handle_one_request()
        if self.status is not None:
            self.server.transfers.append(
                (self.path.split("?")[0], self.status, self.wfile.count - before))

    def log_request(self, code="-", size="-"):
        self.status = int(code)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path in self.server.held:
            self.server.held[path].wait()
        page = self.server.pages.get(path)
        if page is None:
            return super().do_GET()
        body = page.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        encoded = self.encoded(path) if os.path.isfile(path) else None
        if encoded is None:
            return super().send_head()
        coding, body = encoded
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def encoded(self, path):
        """(coding, body) as the server's compression sends the file at path, or None for the
        file as it is."""
        accepted = {part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")}
        if self.server.compression == "precompressed":
            # As nginx's brotli_static and gzip_static, and Apache with rewrite rules, do.
            for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
                if coding in accepted and os.path.isfile(path + suffix):
                    with open(path + suffix, "rb") as file:
                        return coding, file.read()
        elif self.server.compression == "gzip" and "gzip" in accepted \
                and self.guess_type(path).startswith(self.compressed_types):
            # As Apache's mod_deflate and most hosts do: gzip at its default level, 6.
            with open(path, "rb") as file:
                return "gzip", gzip.compress(file.read(), 6, mtime=0)
        return None

    def log_message(self, *args):
        pass


class _Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser may drop a download it no longer needs, as a reload does.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """Serves a folder, and any extra pages given by path, on host (127.0.0.1 unless another
    origin is wanted) at a free port; the paths given in held are answered only once released,
    as a slow network answers late, at the moment the test chooses. With compression
    "precompressed" it sends each file's FILE.br or FILE.gz beside it where the browser takes
    them; with "gzip" it compresses as it sends. transfers lists each answer: (path, status,
    bytes sent, headers included)."""

    def __init__(self, root, pages=None, held=(), host="127.0.0.1", compression=None):
        handler = functools.partial(_Handler, directory=str(root))
        self.httpd = _Server((host, 0), handler)
        self.httpd.pages = pages or {}
        self.httpd.held = {path: threading.Event() for path in held}
        self.httpd.compression = compression
        self.httpd.transfers = self.transfers = []
        self.url = f"http://{host}:{self.httpd.server_port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def release(self, path):
        """Answers the requests for path held so far, and every one after them."""
        self.httpd.held[path].set()

    def stop(self):
        """Stops answering: the port is closed, as when the network is gone."""
        if self.thread is not None:
            for path in self.httpd.held:
                self.release(path)  # closing waits for every answer under way
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread = None


class Browser:
    """Headless Chromium with a profile of its own, so that runs side by side share nothing,
    in a window of a laptop's height, which shows the page's title, a long notice and the
    window. With fonts, a folder, Chromium has the fonts in it alone."""

    def __init__(self, width=800, height=768, arguments=(), fonts=None):
        self.profile = tempfile.mkdtemp(prefix="espelho-chromium-")
        environment = dict(os.environ)
        if fonts:
            environment["FONTCONFIG_FILE"] = os.path.join(self.profile, "fonts.conf")
            with open(environment["FONTCONFIG_FILE"], "w") as config:
                config.write(f"<fontconfig><dir>{fonts}</dir>"
                             "<include>/etc/fonts/conf.d</include>"
                             f"<cachedir>{self.profile}/fontconfig</cachedir></fontconfig>")
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader",
                         "--use-angle=swiftshader", "--force-device-scale-factor=1",
                         f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
                         "--no-first-run", "--disable-background-networking", *arguments):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.driver = webdriver.Chrome(
                service=Service("/usr/bin/chromedriver", env=environment), options=options)
        except BaseException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, script, *args, timeout=120, what="the page"):
        """Polls the page until script returns a true value, and returns that value."""
        try:
            return wait_for(lambda: self.run(script, *args), timeout, what)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; console: {self.console()}") from None

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def screenshot(self):
        """The page as shown, in the X11 tests' frames: frame(x, y) -> (r, g, b)."""
        png = self.driver.get_screenshot_as_png()
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png,
                              capture_output=True, check=True).stdout.split()
        bgra = subprocess.run(["convert", "png:-", "-depth", "8", "bgra:-"], input=png,
                              capture_output=True, check=True).stdout
        return Frame(*map(int, size), bgra)

