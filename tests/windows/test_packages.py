"""espelho's Windows packages under Wine, in an X server with a window manager: the installer
run silently, as a school's IT department deploys it; the installed espelho started, driven
with keyboard and mouse and closed; the silent uninstaller; and the zip, unpacked and started."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile

from window import BOX, DIAGRAM, PALE_YELLOW, RESULT_ROW, RESULT_SPAN, wait_for_spots
from xsession import App, XSession, wait_for

PACKAGES = os.environ["ESPELHO_PACKAGES"]
WINE_PREFIX = os.environ["ESPELHO_WINE_PREFIX"]
TEMPLATE = os.environ["ESPELHO_WINE_TEMPLATE"]

# What the program needs beside it, and no more.
PROGRAM_FILES = sorted([
    "LICENSE.txt",
    "Qt6Core.dll",
    "Qt6Gui.dll",
    "Qt6Widgets.dll",
    "espelho.exe",
    "libgcc_s_seh-1.dll",
    "libstdc++-6.dll",
    "libwinpthread-1.dll",
    "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll",
])
INSTALL_DIR = "Program Files/espelho"
UNINSTALL_KEY = r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\espelho"


def package(extension):
    (found,) = glob.glob(os.path.join(PACKAGES, f"espelho-*-win64.{extension}"))
    return found


def windows_subsystem(exe):
    """The subsystem in a program's PE header: 2 for a window of its own, 3 for a console."""
    with open(exe, "rb") as file:
        data = file.read(4096)
    header = int.from_bytes(data[0x3C:0x40], "little")
    return int.from_bytes(data[header + 0x5C:header + 0x5E], "little")


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


class Wine:
    """A Wine prefix of the test's own, showing its windows on the session's display."""

    def __init__(self, session):
        self.session = session
        self.prefix = tempfile.mkdtemp(prefix="espelho-wine-")
        self.tool("copy", TEMPLATE, self.prefix)
        self.drive_c = os.path.join(self.prefix, "drive_c")

    def tool(self, *args):
        subprocess.run([WINE_PREFIX, *args], env=self.session.env(), check=True,
                       capture_output=True, timeout=600)

    def command(self, program, *args):
        return [WINE_PREFIX, "in", self.prefix, program, *args]

    def run(self, program, *args):
        """Runs a Windows program and waits for it and all it started, as the uninstaller,
        which goes on in a copy of itself."""
        ended = subprocess.run(self.command(program, *args), env=self.session.env(),
                               capture_output=True, timeout=600)
        self.tool("wait", self.prefix)
        return ended.returncode

    def registry(self):
        with open(os.path.join(self.prefix, "system.reg"), encoding="utf-8") as hive:
            return hive.read()

    def close(self):
        self.tool("kill", self.prefix)
        shutil.rmtree(self.prefix, ignore_errors=True)


class WindowsPackagesTest(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.addCleanup(self.session.close)
        self.wine = Wine(self.session)
        self.addCleanup(self.wine.close)

    def start(self, exe):
        """Starts espelho.exe and waits for its first paint."""
        app = App(self.session, self.wine.command(exe), title="Widget")
        self.addCleanup(app.kill)
        wait_for(lambda: app.frame()(*DIAGRAM) == PALE_YELLOW, what="the first paint")
        return app

    def result(self, app):
        """The result label's text, selected with the mouse and copied, as a person would:
        Windows has no selection of its own that X would see."""
        app.drag_across(*RESULT_SPAN, RESULT_ROW)
        return self.session.new_selection("clipboard", lambda: app.keys("ctrl+c"))

    def assertLooksAsOnLinux(self, app):
        self.assertEqual(app.title(), "Widget")
        self.assertEqual(app.size(), (617, 416))
        wait_for_spots(app.frame, [205])
        frame = app.frame()
        x, y = DIAGRAM
        self.assertEqual(frame(x + 247, y + 132), (0, 0, 255))  # the mirror
        self.assertEqual(frame(x + 369, y + 359), PALE_YELLOW)

    def test_installer_installs_silently_runs_and_uninstalls_cleanly(self):
        self.assertEqual(self.wine.run(package("exe"), "/S"), 0)
        installed = os.path.join(self.wine.drive_c, INSTALL_DIR)
        self.assertEqual(files_under(installed), sorted(PROGRAM_FILES + ["Uninstall.exe"]))
        shortcuts = [os.path.relpath(p, self.wine.drive_c) for p in
                     glob.glob(os.path.join(self.wine.drive_c, "**", "*.lnk"), recursive=True)]
        self.assertIn("ProgramData/Microsoft/Windows/Start Menu/Programs/espelho/espelho.lnk",
                      shortcuts)
        exe = os.path.join(installed, "espelho.exe")
        self.assertEqual(windows_subsystem(exe), 2, "a console would open beside the window")
        resources = subprocess.run(["wrestool", "--list", exe], capture_output=True, text=True,
                                   check=True, timeout=60).stdout
        self.assertIn("--name='IDI_ICON1'", resources)  # the icon of the file and the window
        self.assertIn("[type=version", resources)
        registry = self.wine.registry()
        self.assertIn(f"[{UNINSTALL_KEY}]", registry)
        entry = registry.split(f"[{UNINSTALL_KEY}]")[1].split("\n[")[0]
        self.assertIn('"DisplayName"="espelho"', entry)
        self.assertIn(r'"UninstallString"="\"C:\\Program Files\\espelho\\Uninstall.exe\""', entry)

        app = self.start(r"C:\Program Files\espelho\espelho.exe")
        self.assertLooksAsOnLinux(app)
        # The dial at 1080 Hz, from the keyboard.
        app.click(*BOX["H"])
        app.keys("Tab", "End")
        wait_for_spots(app.frame, [205, 244])
        self.assertEqual(self.result(app), "dS = 0.678584 cm")
        # d typed as 45 m: 2.03575 cm, offset 118, below the mirror: one line, no second spot.
        app.click(*BOX["d"])
        app.keys("ctrl+a")
        app.type("45")
        app.keys("Tab")
        wait_for_spots(app.frame, [205])
        self.assertEqual(self.result(app), "dS = 2.03575 cm")
        row = DIAGRAM[1] + 90 + 118
        self.assertEqual(app.frame().red_runs(row, DIAGRAM[0], DIAGRAM[0] + 369),
                         [DIAGRAM[0] + 185])
        self.assertEqual(app.close(), 0)

        uninstaller = os.path.join(installed, "Uninstall.exe")
        self.assertEqual(self.wine.run(uninstaller, "/S"), 0)
        left = glob.glob(os.path.join(self.wine.drive_c, "**", "*espelho*"), recursive=True)
        self.assertEqual(left, [])
        self.assertNotIn(f"[{UNINSTALL_KEY}]", self.wine.registry())

    def test_zip_unpacked_anywhere_runs(self):
        folder = os.path.join(self.wine.drive_c, "users", "Public", "Desktop")
        with zipfile.ZipFile(package("zip")) as archive:
            archive.extractall(folder)
        (unpacked,) = glob.glob(os.path.join(folder, "espelho-*-win64"))
        self.assertEqual(files_under(unpacked), PROGRAM_FILES)

        name = os.path.basename(unpacked)
        app = self.start(rf"C:\users\Public\Desktop\{name}\espelho.exe")
        self.assertLooksAsOnLinux(app)
        self.assertEqual(self.result(app), "dS = 0 cm")
        self.assertEqual(app.close(), 0)


if __name__ == "__main__":
    unittest.main()
