# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""A Wayland desktop for the tests: weston, nested in an X server by its X11 backend (which
gives it a keyboard and a pointer), and espelho as a native client of it."""

import os
import re
import shutil
import subprocess
import tempfile

from window import PALE_YELLOW, QT_MESSAGE, QT_MESSAGE_PATTERN, spots, spots_at
from xsession import Frame, XSession, wait_for

ESPELHO = os.environ["ESPELHO"]
APP_ID = "io.github.espelho.Espelho"
# weston's window is narrower than the X screen: the pointer has somewhere to come from.
WESTON_WIDTH = 1024
# What weston needs of its configuration: no on-screen keyboard, which would cover the window
# whenever a spin box takes the focus; no panel; no screen saver.
WESTON_INI = """\
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff202020

[input-method]
path=
"""


class Weston:
    """weston in a window of the X session, on a Wayland socket of its own."""

    def __init__(self, session):
        self.session = session
        self.folder = tempfile.mkdtemp(prefix="espelho-weston-")
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as file:
            file.write(WESTON_INI)
        self.socket = "wayland-espelho"
        self.log = open(os.path.join(self.folder, "weston.log"), "w")
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--socket={self.socket}", f"--config={config}",
             "--debug",  # lets weston-screenshooter take screenshots
             f"--width={WESTON_WIDTH}", "--height=768"],
            env=session.env(), stdout=self.log, stderr=subprocess.STDOUT)
        socket = os.path.join(session.runtime_dir, self.socket)
        wait_for(lambda: os.path.exists(socket) or self.process.poll() is not None,
                 what="weston's socket")

        def weston(window):
            return (window.get_wm_class() or ("", ""))[1] == "Weston Compositor"

        self.window = wait_for(lambda: session.find_window(weston), what="weston's window").id
        # The X keyboard focus goes to weston now, once: a later change of focus makes weston
        # take the keyboard from its clients and give it back only later.
        session.xdotool("windowfocus", "--sync", self.window)

    def env(self, **extra):
        env = self.session.env(WAYLAND_DISPLAY=self.socket, **extra)
        env.pop("DISPLAY")
        return env

    def screenshot(self):
        """What weston shows now."""
        folder = tempfile.mkdtemp(dir=self.folder)
        subprocess.run(["weston-screenshooter"], env=self.env(), cwd=folder, check=True,
                       capture_output=True, timeout=60)
        (name,) = os.listdir(folder)
        path = os.path.join(folder, name)
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                              text=True, check=True).stdout.split()
        pixels = subprocess.run(["convert", path, "-depth", "8", "bgra:-"], capture_output=True,
                                check=True).stdout
        return Frame(int(size[0]), int(size[1]), pixels)

    def keys(self, *keys):
        self.session.xdotool("key", "--delay", 50, *keys)

    def move(self, x, y):
        """Brings the pointer from outside weston's window to (x, y) in it, as a hand does:
        weston takes the place of a pointer that enters from the X server, while a pointer
        that was already inside when weston started may be where weston never saw it."""
        self.session.xdotool("mousemove", WESTON_WIDTH + 100, 100,
                             "mousemove", "--window", self.window, x, y)

    def click(self):
        self.session.xdotool("click", 1)

    def close(self):
        self.process.terminate()
        self.process.wait(30)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def diagram_corner(frame):
    """The top left corner of the diagram: the first pale yellow pixel, row by row."""
    for y in range(frame.height):
        for x in range(0, frame.width, 8):
            if frame(x, y) == PALE_YELLOW:
                while x > 0 and frame(x - 1, y) == PALE_YELLOW:
                    x -= 1
                return x, y
    return None


class WaylandClient:
    """A program on weston's Wayland socket, its Qt messages and protocol trace on stderr."""

    def __init__(self, test, weston, command, **env):
        self.test = test
        self.weston = weston
        self.stderr = tempfile.TemporaryFile()
        test.addCleanup(self.stderr.close)
        self.process = subprocess.Popen(
            command, stdout=subprocess.DEVNULL, stderr=self.stderr,
            env=weston.env(WAYLAND_DEBUG="1", QT_FATAL_WARNINGS="1",
                           QT_MESSAGE_PATTERN=QT_MESSAGE_PATTERN, **env))
        test.addCleanup(lambda: self.process.poll() is None and self.process.kill())

    def output(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def app_ids(self, timeout=60):
        def ids():
            found = re.findall(r'set_app_id\("([^"]*)"\)', self.output())
            if not found and self.process.poll() is not None:
                raise AssertionError(f"ended with status {self.process.returncode}:\n"
                                     + self.output()[-2000:])
            return found

        return wait_for(ids, timeout=timeout, what="the app id")

    def diagram(self):
        """Waits for the diagram on screen at its first paint; its top left corner."""
        corner = wait_for(lambda: diagram_corner(self.weston.screenshot()),
                          what="the diagram on screen")
        self.test.assertTrue(spots_at(spots(self.weston.screenshot(), corner), [205]))
        return corner

    def close(self, corner):
        """Closes the window with the close button of the title bar that Qt draws, at its right
        end, above the window; the program must end with status 0 and no Qt message."""
        # The window's top left lies at the diagram's corner less the diagram's place in it.
        left, top = corner[0] - 220, corner[1] - 30
        frame = self.weston.screenshot()
        title_bar = [(x, y) for y in range(top - 30, top) for x in range(left + 595, left + 617)
                     if frame(x, y)[0] < 80]
        self.test.assertTrue(title_bar, "no close button in the title bar")
        xs, ys = zip(*title_bar)
        # Click once the program knows where the pointer is: weston says so with an enter.
        pointer = r"wl_pointer@\d+\.enter\("
        enters = len(re.findall(pointer, self.output()))
        self.weston.move((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
        wait_for(lambda: len(re.findall(pointer, self.output())) > enters,
                 what="the pointer over the close button")
        self.weston.click()
        self.test.assertEqual(self.process.wait(60), 0)

        messages = [line for line in self.output().splitlines() if QT_MESSAGE in line]
        self.test.assertEqual(messages, [])


def start_weston(test):
    """weston for the test, in an X session of its own."""
    # No window manager: weston's own window takes the keyboard and the pointer.
    session = XSession(width=WESTON_WIDTH + 256, window_manager=False)
    test.addCleanup(session.close)
    weston = Weston(session)
    test.addCleanup(weston.close)
    return weston
