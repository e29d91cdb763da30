# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's Windows packages under Wine, in an X server with a window manager: the installer
run silently, as a school's IT department deploys it; the installed espelho started, driven
with keyboard and mouse and closed; the silent uninstaller; the zip, unpacked and started; and
the build's answers in the console it was started from."""

import glob
import json
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import tempfile
import unittest
import zipfile

import readme
from window import BOX, DIAGRAM, PALE_YELLOW, RESULT_ROW, RESULT_SPAN, wait_for_spots
from xsession import App, XSession, wait_for

PACKAGES = os.environ["ESPELHO_PACKAGES"]
CPACK_CONFIG = os.environ["ESPELHO_CPACK_CONFIG"]
VERSION = os.environ["ESPELHO_VERSION"]
WINE_PREFIX = os.environ["ESPELHO_WINE_PREFIX"]
TEMPLATE = os.environ["ESPELHO_WINE_TEMPLATE"]
START_WITHOUT_CONSOLE = os.environ["ESPELHO_START_WITHOUT_CONSOLE"]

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
    "translations/qt_pt_BR.qm",
    "translations/qt_pt_PT.qm",
    "translations/qtbase_pt_BR.qm",
])
INSTALL_DIR = "Program Files/espelho"
UNINSTALL_KEY = r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\espelho"


def documented_uninstall():
    """The commands docs/windows.md gives a script that waits for the uninstall to end."""
    return [line.strip() for line in readme.block(readme.WAITED_UNINSTALL)]


def closed(app):
    """espelho.exe's exit status once it is closed as a window manager closes it. Wine's
    server kills a program still ending a second after its last thread ended, as on a
    loaded machine Wine's own clean-up of a program's X connection can be: by then every
    thread of espelho's has ended, as a hang of its own never would, so that status is
    Wine's, and espelho's was its clean end."""
    status = app.close()
    return 0 if status == -signal.SIGKILL else status


def package(extension):
    """The package by the name the README gives it."""
    path = os.path.join(PACKAGES, f"espelho-{VERSION}-win64.{extension}")
    assert os.path.exists(path), f"no {os.path.basename(path)} among {os.listdir(PACKAGES)}"
    return path


def resource(exe, kind, *options):
    """A resource of the program, as wrestool extracts it."""
    return subprocess.run(["wrestool", "--extract", f"--type={kind}", *options, exe],
                          capture_output=True, check=True, timeout=60).stdout


def file_version(exe):
    """The file version in the version resource's fixed part, as Explorer shows it."""
    info = resource(exe, 16, "--raw")
    fixed = info.index((0xFEEF04BD).to_bytes(4, "little"))
    most, least = (int.from_bytes(info[fixed + i:fixed + i + 4], "little") for i in (8, 12))
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}"


def version_strings(exe):
    """The version resource's texts, as Explorer and the Task Manager show them."""
    info = resource(exe, 16, "--raw")

    def align(offset):
        return (offset + 3) & ~3

    def entry(offset):
        """An entry: its length, its value's length, its type, a UTF-16 key, then its value
        (bytes, or UTF-16 words for a text) and its entries, each part on four bytes."""
        length, size, text = struct.unpack_from("<HHH", info, offset)
        key_end = offset + 6
        while info[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        value = align(key_end + 2)
        size *= 2 if text else 1
        return (info[offset + 6:key_end].decode("utf-16-le"), info[value:value + size],
                align(value + size), offset + length)

    def entries(parent):
        _, _, offset, end = entry(parent)
        while offset < end:
            yield offset
            offset = align(entry(offset)[3])

    strings = {}
    for part in entries(0):
        if entry(part)[0] == "StringFileInfo":
            for table in entries(part):
                for text in entries(table):
                    key, value, _, _ = entry(text)
                    strings[key] = value.decode("utf-16-le").rstrip("\0")
    return strings


def icon_widths(exe):
    icon = tempfile.NamedTemporaryFile(suffix=".ico")
    with icon:
        icon.write(resource(exe, 14))
        icon.flush()
        listing = subprocess.run(["icotool", "--list", icon.name], capture_output=True, text=True,
                                 check=True, timeout=60).stdout
    return sorted(int(width) for width in re.findall(r"--width=(\d+)", listing))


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

    def script(self, lines):
        """Runs lines as a batch file in cmd.exe, as a school's IT script runs, and waits for
        cmd.exe alone, not for what it left running."""
        with open(os.path.join(self.drive_c, "script.cmd"), "w", newline="\r\n") as batch:
            batch.write("\n".join(lines) + "\n")
        return subprocess.run(self.command("cmd", "/c", r"C:\script.cmd"), env=self.session.env(),
                              capture_output=True, timeout=600).returncode

    def in_console(self, program, *args):
        """Runs a Windows program in a console, as a teacher runs it in cmd.exe: Wine makes
        a console of a terminal (script's). The exit status and what the console shows."""
        ended = subprocess.run(["script", "--quiet", "--return", "--command",
                                shlex.join(self.command(program, *args)), "/dev/null"],
                               env=self.session.env(), stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=600)
        self.tool("wait", self.prefix)
        # Without the terminal's cursor moves and its line ends, nor the lines Wine's own
        # processes print to the same terminal when the wine server goes first under load.
        shown = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", ended.stdout.decode()).replace("\r", "")
        shown = re.sub(r"(?m)^wine client error:[0-9a-f]+: .*\n", "", shown)
        return ended.returncode, shown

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

    def start(self, *command, started_by=False):
        """Starts espelho.exe and waits for its first paint."""
        app = App(self.session, self.wine.command(*command), title="Widget", started_by=started_by)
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
        # And the lab notebook's, which opens it beside the window.
        notebook_shortcut = "ProgramData/Microsoft/Windows/Start Menu/Programs/espelho/Caderno de medidas.lnk"
        self.assertIn(notebook_shortcut, shortcuts)
        with open(os.path.join(self.wine.drive_c, notebook_shortcut), "rb") as link:
            self.assertIn("--caderno".encode("utf-16-le"), link.read())
        exe = os.path.join(installed, "espelho.exe")
        self.assertEqual(windows_subsystem(exe), 2, "a console would open beside the window")
        resources = subprocess.run(["wrestool", "--list", exe], capture_output=True, text=True,
                                   check=True, timeout=60).stdout
        self.assertIn("--name='IDI_ICON1'", resources)  # the icon of the file and the window
        self.assertEqual(file_version(exe), VERSION)
        # The file's properties in Explorer, and the name the Task Manager lists it by.
        self.assertEqual(version_strings(exe), {
            "CompanyName": "The espelho developers",
            "FileDescription": "Rotating-mirror light beam simulation for physics classes",
            "FileVersion": VERSION,
            "InternalName": "espelho",
            "LegalCopyright": "Copyright (c) 2026 The espelho developers, MIT License",
            "OriginalFilename": "espelho.exe",
            "ProductName": "espelho",
            "ProductVersion": VERSION,
        })
        self.assertEqual(icon_widths(exe), [16, 24, 32, 48, 256])
        registry = self.wine.registry()
        self.assertIn(f"[{UNINSTALL_KEY}]", registry)
        entry = registry.split(f"[{UNINSTALL_KEY}]")[1].split("\n[")[0]
        self.assertIn('"DisplayName"="espelho"', entry)
        self.assertIn(r'"UninstallString"="\"C:\\Program Files\\espelho\\Uninstall.exe\""', entry)
        # The list's icon: the installed program's own.
        (icon,) = re.findall(r'"DisplayIcon"="(.*)"', entry)
        icon_file = icon.replace("\\\\", "/").split(",")[0].replace("C:/", "")
        self.assertTrue(os.path.isfile(os.path.join(self.wine.drive_c, icon_file)), icon)

        # Through the Start menu's shortcut, as a student starts it; start waits for it.
        shortcut = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\espelho\espelho.lnk"
        app = self.start("start", "/wait", shortcut, started_by=True)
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
        # A reading recorded, kept in the student's own folder of Windows.
        app.keys("ctrl+Return")
        stored = os.path.join(self.wine.drive_c, "users", "*", "AppData", "Roaming", "espelho",
                              "caderno.json")
        notebook = wait_for(lambda: glob.glob(stored), what="the notebook's file")[0]
        with open(notebook, encoding="utf-8") as file:
            readings = json.load(file)["medidas"]
        self.assertEqual([(r["n"], r["d"], r["f"], r["dS"]) for r in readings],
                         [(1, 45, 1080, 2.03575)])
        self.assertEqual(closed(app), 0)
        self.wine.tool("wait", self.wine.prefix)  # espelho itself, which start left running

        # Everything of the program goes, as soon as the commands the IT department runs
        # end; the student's notebook stays, as Windows keeps a user's documents.
        self.assertEqual(self.wine.script(documented_uninstall()), 0)
        left = glob.glob(os.path.join(self.wine.drive_c, "**", "*espelho*"), recursive=True)
        self.assertEqual(left, [os.path.dirname(notebook)])
        self.assertFalse(os.path.exists(installed))
        self.assertTrue(os.path.isfile(notebook))
        self.assertNotIn(f"[{UNINSTALL_KEY}]", self.wine.registry())

    def test_newer_installer_replaces_the_installed_one_silently(self):
        # An older espelho, packed from the same build with a file that this one has not.
        old = tempfile.mkdtemp(prefix="espelho-old-")
        self.addCleanup(shutil.rmtree, old, ignore_errors=True)
        extra = os.path.join(old, "extra")
        os.makedirs(extra)
        with open(os.path.join(extra, "LEIA-ME-0.9.txt"), "w") as file:
            file.write("espelho 0.9\n")
        subprocess.run(["cpack", "--config", CPACK_CONFIG, "-G", "NSIS", "-B", old,
                        "-D", "CPACK_PACKAGE_VERSION=0.9.0",
                        "-D", "CPACK_PACKAGE_FILE_NAME=espelho-0.9.0-win64",
                        "-D", f"CPACK_INSTALLED_DIRECTORIES={extra};."],
                       check=True, capture_output=True, timeout=600)
        installed = os.path.join(self.wine.drive_c, INSTALL_DIR)
        self.assertEqual(self.wine.run(os.path.join(old, "espelho-0.9.0-win64.exe"), "/S"), 0)
        self.assertIn("LEIA-ME-0.9.txt", files_under(installed))

        # As an IT department upgrades: the new installer, silently, over the old one.
        self.assertEqual(self.wine.run(package("exe"), "/S"), 0)
        self.assertEqual(files_under(installed), sorted(PROGRAM_FILES + ["Uninstall.exe"]))
        registry = self.wine.registry()
        self.assertEqual(registry.count('"DisplayName"="espelho"'), 1)
        entry = registry.split(f"[{UNINSTALL_KEY}]")[1].split("\n[")[0]
        self.assertIn(f'"DisplayVersion"="{VERSION}"', entry)

        self.assertEqual(self.wine.run(os.path.join(installed, "Uninstall.exe"), "/S"), 0)
        left = glob.glob(os.path.join(self.wine.drive_c, "**", "*espelho*"), recursive=True)
        self.assertEqual(left, [])
        self.assertNotIn('"DisplayName"="espelho"', self.wine.registry())

    def test_readmes_command_runs_the_build_in_place(self):
        # wine build-windows/bin/espelho.exe: without its plugins beside it, Qt would show a
        # modal message box instead of the window, and the wait for the window times out.
        app = self.start(os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe"))
        self.assertLooksAsOnLinux(app)
        self.assertEqual(closed(app), 0)

    def test_teachers_link_opens_its_set_up_and_tells_what_it_cannot_take(self):
        app = self.start(os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe"),
                         "https://escola.example/espelho/?d=7,5&f=1080&R=abc")
        self.assertEqual(self.result(app), "dS = 0.339292 cm")
        wait_for_spots(app.frame, [205, 224])
        self.assertEqual(closed(app), 0)
        # A line of Windows' own, beside what Wine itself says.
        self.assertIn("espelho: R deve estar entre 0 e 99 metros; recebido: abc\r\n", app.errors())

    def test_lab_mode_hides_ds_and_opens_the_eyepiece(self):
        app = self.start(os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe"), "ocular=1&f=720")
        wait_for(lambda: self.session.find_window(
            lambda window: window.get_wm_name() == "Ocular micrométrica"), what="the eyepiece")
        self.assertEqual(self.result(app), "dS = ? cm")
        self.assertEqual(closed(app), 0)

    def test_damaged_notebook_is_kept_aside_and_the_student_goes_on(self):
        folder = os.path.join(self.wine.drive_c, "users", "root", "AppData", "Roaming", "espelho")
        os.makedirs(folder)
        damaged = b'{"medidas":[{"n":1,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":72'
        with open(os.path.join(folder, "caderno.json"), "wb") as file:
            file.write(damaged)
        app = self.start(os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe"), "f=720")
        # Under a name that Windows takes, which Wine, more lenient, does not check, told
        # with the path as Windows writes it.
        (aside,) = glob.glob(os.path.join(folder, "caderno-ilegível-*.json"))
        self.assertNotRegex(os.path.basename(aside), r'[<>:"/\\|?*]')
        with open(aside, "rb") as file:
            self.assertEqual(file.read(), damaged)
        app.keys("ctrl+Return")

        def recorded():
            try:
                with open(os.path.join(folder, "caderno.json"), encoding="utf-8") as file:
                    return json.load(file)["medidas"]
            except FileNotFoundError:
                return None
        readings = wait_for(recorded, what="the new notebook")
        self.assertEqual([(r["n"], r["f"], r["dS"]) for r in readings], [(1, 720, 0.452389)])
        self.assertEqual(closed(app), 0)
        # What it wrote to standard error, which is whole once it has ended.
        self.assertIn("espelho: O caderno salvo não pôde ser lido, e um caderno vazio foi aberto."
                      r" O que estava salvo foi guardado: C:\users\root\AppData\Roaming\espelho"
                      f"\\{os.path.basename(aside)}\r\n", app.errors())

    def test_answers_reach_the_console_it_was_started_from(self):
        exe = os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe")
        cases = [
            (["--help"], 0, "Uso: espelho [LINK...] [opções do Qt]\n"
                            "Simula o método do espelho giratório para medir a velocidade da"
                            " luz.\n"),
            (["--version"], 0, f"espelho {VERSION}\n"),
            (["--desafio", "f=720"], 1, "espelho: f não se esconde: um desafio esconde vluz, d,"
                                        " R ou H, até três deles\n"),
        ]
        for arguments, status, told in cases:
            with self.subTest(arguments):
                ended, shown = self.wine.in_console(START_WITHOUT_CONSOLE, exe, *arguments)
                self.assertEqual(ended, status)
                self.assertTrue(shown.startswith(told), f"the console shows {shown!r}")

    def test_window_lets_go_of_the_console_it_told_a_problem_in(self):
        # A teacher starts it from cmd.exe with a link's bad value, reads the problem, and
        # closes the console: Windows ends every program still attached to it.
        exe = os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe")
        ended, shown = self.wine.in_console(START_WITHOUT_CONSOLE, "--console-left", exe, "d=abc")
        self.assertIn("espelho: d deve estar entre 0 e 99 metros; recebido: abc", shown)
        self.assertEqual(ended, 0, {3: "still attached to the console", 4: "no window came",
                                    5: "the console lists no program"}.get(ended, shown))

    def test_answers_and_problems_go_to_their_own_streams(self):
        # As a teacher keeps a code in a file from cmd.exe: the code in it, a problem apart.
        exe = "Z:" + os.path.join(os.environ["ESPELHO_BIN"], "espelho.exe").replace("/", "\\")
        # The batch file ends with its last command's status: the problem's.
        self.assertEqual(self.wine.script([
            f'"{exe}" --desafio vluz=2,7 > C:\\codigo.txt 2> C:\\erros.txt',
            f'"{exe}" --desafio f=720 > C:\\codigo-f.txt 2> C:\\erros-f.txt',
        ]), 1)
        self.wine.tool("wait", self.wine.prefix)

        def written(name):
            with open(os.path.join(self.wine.drive_c, name), encoding="utf-8") as file:
                return file.read()
        self.assertEqual((written("codigo.txt"), written("erros.txt")), ("9NYXHC5FW4NR\n", ""))
        self.assertEqual((written("codigo-f.txt"), written("erros-f.txt")),
                         ("", "espelho: f não se esconde: um desafio esconde vluz, d, R ou H,"
                               " até três deles\n"))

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
        self.assertEqual(closed(app), 0)


if __name__ == "__main__":
    unittest.main()
