# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho installed as a desktop app: into a prefix, and as a Debian package on this machine."""

import glob
import gzip
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import readme  # noqa: E402
from window import BOX, RESULT_ROW, RESULT_SPAN  # noqa: E402
from xsession import (App, XSession, hold_the_machines_packages, wait_for,  # noqa: E402
                      without_display)

BUILD = os.environ["ESPELHO_BUILD_DIR"]
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
APP_ID = "io.github.espelho.Espelho"
INSTALLED = sorted([
    "bin/espelho",
    f"share/applications/{APP_ID}.desktop",
    "share/doc/espelho/changelog.gz",
    "share/doc/espelho/copyright",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "share/man/man1/espelho.1.gz",
    f"share/metainfo/{APP_ID}.metainfo.xml",
])


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=600, **kwargs)


def as_root(*command):
    return run(*command) if os.geteuid() == 0 else run("sudo", "-n", *command)


def apt_get(*args):
    # Waits while another apt, such as another clone's install-deps, holds dpkg's lock.
    return as_root("apt-get", "-o", "DPkg::Lock::Timeout=600", "-y", "-qq", *args)


def can_be_root():
    return os.geteuid() == 0 or subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0


# Installing the package changes this machine: only in CI, or when asked.
INSTALL_PACKAGE = os.environ.get("CI") == "true" or os.environ.get("ESPELHO_TEST_PACKAGE") == "1"


def desktop_entry(path, group="Desktop Entry"):
    """The keys of one group of a desktop entry: the entry's own, or an action's."""
    with open(path, encoding="utf-8") as entry:
        lines = entry.read().split(f"[{group}]\n")[1].split("\n[")[0].splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line and line[0] != "#")


def build_package(folder):
    run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", folder, cwd=folder)
    (deb,) = glob.glob(os.path.join(folder, "espelho_*.deb"))
    return deb


class InstallTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="espelho-prefix-")
        cls.addClassCleanup(shutil.rmtree, cls.prefix)  # also when the install fails
        run("cmake", "--install", BUILD, "--prefix", cls.prefix)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_installs_exactly_the_app_files(self):
        files = sorted(os.path.relpath(os.path.join(top, name), self.prefix)
                       for top, _, names in os.walk(self.prefix) for name in names)
        self.assertEqual(files, INSTALLED)
        self.assertTrue(os.access(self.path("bin/espelho"), os.X_OK))

    def test_desktop_entry_and_metainfo_validate(self):
        run("desktop-file-validate", self.path(f"share/applications/{APP_ID}.desktop"))
        run("appstreamcli", "validate", "--no-net", self.path(f"share/metainfo/{APP_ID}.metainfo.xml"))

    def test_one_application_id_ties_entry_metainfo_and_icon(self):
        lines = desktop_entry(self.path(f"share/applications/{APP_ID}.desktop"))
        self.assertEqual(lines["Icon"], APP_ID)
        self.assertEqual(lines["Exec"], "espelho")
        self.assertEqual(lines["Categories"], "Education;Science;Physics;")
        self.assertIn("Comment[pt_BR]", lines)

        metainfo = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(metainfo.findtext("id"), APP_ID)
        self.assertEqual(metainfo.findtext("launchable"), f"{APP_ID}.desktop")
        languages = {e.get("{http://www.w3.org/XML/1998/namespace}lang") for e in metainfo.iter("summary")}
        self.assertEqual(languages, {None, "pt-BR"})

    def test_desktop_reads_the_entry_in_english_and_portuguese(self):
        # As desktops read it, through GLib's key files: a key in a wrong locale form,
        # such as [pt-BR], is never picked for pt_BR.
        entry = GLib.KeyFile()
        entry.load_from_file(self.path(f"share/applications/{APP_ID}.desktop"),
                             GLib.KeyFileFlags.KEEP_TRANSLATIONS)
        group = GLib.KEY_FILE_DESKTOP_GROUP
        self.assertFalse(entry.get_boolean(group, "Terminal"), "it would open a terminal")
        cases = [
            ("C", "Name", "espelho"),
            ("C", "GenericName", "Rotating Mirror Simulation"),
            ("C", "Comment", "Simulate how a rotating mirror displaces a reflected light beam"),
            ("pt_BR", "Name", "espelho"),
            ("pt_BR", "GenericName", "Simulação do Espelho Giratório"),
            ("pt_BR", "Comment", "Simule como um espelho giratório desloca um feixe de luz refletido"),
            ("pt_BR", "Keywords", "luz;velocidade da luz;espelho;Foucault;óptica;física;"),
        ]
        for locale, key, text in cases:
            with self.subTest(locale=locale, key=key):
                self.assertEqual(entry.get_locale_string(group, key, locale), text)

    def test_metainfo_marks_every_portuguese_text(self):
        metainfo = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        unmarked = [" ".join(element.itertext()).strip() for element in metainfo.iter()
                    if element.get(lang) is None and re.search("[áâãçéêíóôõú]", element.text or "")]
        self.assertEqual(unmarked, [], "Portuguese shown as the English text")
        self.assertEqual({e.get(lang) for e in metainfo.iter("p")}, {None, "pt-BR"})

    def test_metainfo_and_entry_agree_on_keywords_and_declare_the_controls(self):
        lines = desktop_entry(self.path(f"share/applications/{APP_ID}.desktop"))
        metainfo = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for key, language in (("Keywords", None), ("Keywords[pt_BR]", "pt-BR")):
            with self.subTest(key):
                words = [k.text for k in metainfo.iter("keyword") if k.get(lang) == language]
                self.assertEqual(words, lines[key].rstrip(";").split(";"))
        self.assertEqual([c.text for c in metainfo.find("supports").iter("control")],
                         ["keyboard", "pointing"])

    def test_metainfo_shows_a_screenshot_of_the_tree_and_lets_a_laptop_install_it(self):
        metainfo = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        # Software centres fetch the image from the project's repository, at the homepage's.
        homepage = metainfo.findtext("url[@type='homepage']")
        (image,) = [e.text for e in metainfo.iter("image")]
        path = image.removeprefix(homepage.replace("https://github.com/",
                                                   "https://raw.githubusercontent.com/") + "/main/")
        self.assertNotEqual(path, image)
        with open(os.path.join(ROOT, path), "rb") as png:
            self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n")
        # A laptop's 1366 x 768 screen: its shortest side, unless the relation says otherwise.
        compare = {"ge": float.__ge__, "gt": float.__gt__, "le": float.__le__,
                   "lt": float.__lt__, "eq": float.__eq__}
        for relation in ("requires", "recommends"):
            for length in metainfo.iterfind(f"{relation}/display_length"):
                with self.subTest(relation=relation, length=length.text):
                    side = 1366.0 if length.get("side") == "longest" else 768.0
                    self.assertTrue(compare[length.get("compare", "ge")](side, float(length.text)))

    def test_window_class_is_the_entrys(self):
        """Docks on X11 tie a window to the entry whose StartupWMClass is its WM_CLASS."""
        lines = desktop_entry(self.path(f"share/applications/{APP_ID}.desktop"))
        session = XSession()
        self.addCleanup(session.close)
        app = App(session, [self.path("bin/espelho")], QT_FATAL_WARNINGS="1")
        self.addCleanup(app.kill)
        self.assertEqual(app.window.get_wm_class()[1], lines["StartupWMClass"])
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), "")

    def test_entrys_action_opens_the_notebook_beside_the_window(self):
        entry = self.path(f"share/applications/{APP_ID}.desktop")
        self.assertEqual(desktop_entry(entry)["Actions"], "caderno;")
        action = desktop_entry(entry, "Desktop Action caderno")
        self.assertEqual(action["Name[pt_BR]"], "Caderno de medidas")
        program, *arguments = action["Exec"].split()
        self.assertEqual(program, "espelho")
        session = XSession()
        self.addCleanup(session.close)
        app = App(session, [self.path("bin/espelho"), *arguments], title="Widget", QT_FATAL_WARNINGS="1")
        self.addCleanup(app.kill)
        pid = session.display.intern_atom("_NET_WM_PID")
        notebook = wait_for(lambda: session.find_window(
            lambda w: w.get_wm_name() == "Caderno de medidas"
            and (p := w.get_full_property(pid, 0)) and p.value[0] == app.process.pid),
            what="the notebook's window")
        self.assertEqual(notebook.get_wm_class()[1], desktop_entry(entry)["StartupWMClass"])
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), "")

    def start_installed(self, *arguments):
        session = XSession()
        self.addCleanup(session.close)
        app = App(session, [self.path("bin/espelho"), *arguments])
        self.addCleanup(app.kill)
        return app

    def manual_page(self):
        """The manual as man shows it, without words broken at a line's end: as a reader
        reads it, whatever the width."""
        return run("man", "--nh", "--nj", "-l", self.path("share/man/man1/espelho.1.gz"),
                   env=dict(os.environ, MANWIDTH="80")).stdout

    def manual_section(self, name, following):
        """A section's words, each line's breaks made spaces."""
        return " ".join(self.manual_page().split(name)[1].split(following)[0].split())

    def test_manual_page_renders(self):
        self.assertIn("espelho - rotating-mirror light beam simulation", self.manual_page())

    def test_manual_pages_formula_gives_known_displacements(self):
        description = self.manual_section("DESCRIPTION", "LINKS")
        (formula,) = re.findall(r"The displacement is dS = (.*?) centimetres", description)
        python = formula.replace("π", "*pi").replace("×", "*").replace("^", "**")
        python = re.sub(r"(?<=[\w)]) (?=[\w(])", " * ", python)  # a product written with spaces
        self.assertRegex(python, r"^[\d.\s*+/()pidRHfv]+$")
        # (v, d, R, H, f) and the displacement the window shows for them, in cm.
        for v, d, r, h, f, displacement in [(3, 15, 4.8, 0.2, 1080, "0.678584"),
                                             (2.5, 10, 3, 1, 720, "0.289529"),
                                             (3, 1.235, 4.8, 0.2, 1080, "0.0558701"),
                                             (0.001, 99, 99, 99, 1080, "532064")]:
            with self.subTest(v=v, d=d, R=r, H=h, f=f):
                given = {"pi": math.pi, "v": v, "d": d, "R": r, "H": h, "f": f}
                self.assertEqual(f"{eval(python, given):.6g}", displacement, formula)

    def test_manual_page_names_packages_that_exist(self):
        named = re.findall(r"Debian package (\S+?)[ ,.]", " ".join(self.manual_page().split()))
        self.assertNotEqual(named, [])
        for package in named:
            with self.subTest(package):
                run("apt-cache", "show", package)

    def test_manual_pages_example_is_what_the_program_shows(self):
        example = self.manual_page().split("EXAMPLE")[1].split("OPTIONS")[0]
        (hertz,) = re.findall(r"(\d+)\s+Hz", example)
        (number,) = re.findall(r"dS\s+=\s+(\S+)\s+cm", example)

        # The worked formula takes each input the example names and gives its result.
        given, formula = " ".join(example.split()).split(f"dS = {number} cm:")
        figures = r"\d+(?:\.\d+)?"
        self.assertLessEqual(set(re.findall(figures, given)), set(re.findall(figures, formula)))
        python = formula.removesuffix(" centimetres.").replace("π", "*pi")
        python = python.replace("×", "*").replace("^", "**")
        self.assertRegex(python, r"^[\d.\s*+/()pi]+$")
        self.assertEqual(f"{eval(python, {'pi': math.pi}):.6g}", number, formula)

        app = self.start_installed()
        app.click(*BOX["H"])
        app.keys("Tab", *["Up"] * (int(hertz) // 72))  # the dial turns 72 Hz a step
        self.assertEqual(app.select_text(*RESULT_SPAN, RESULT_ROW), f"dS = {number} cm")
        self.assertEqual(app.close(), 0)

    def test_help_and_manual_page_teach_a_teachers_link(self):
        # Without a display: a teacher reads it over ssh, or before a class.
        helped = subprocess.run([self.path("bin/espelho"), "--help"], env=without_display(),
                                capture_output=True, text=True, timeout=60)
        self.assertEqual((helped.returncode, helped.stderr), (0, ""))
        ranges = {name: (low, high) for name, low, high
                  in re.findall(r"^\s+(\w+)\s+de (\S+) a (\S+)", helped.stdout, re.M)}
        self.assertEqual(ranges, {"vluz": ("0,001", "3"), "d": ("0", "99"), "R": ("0", "99"),
                                  "H": ("0", "99"), "f": ("0", "1080")})
        links = self.manual_section("LINKS", "Challenges")
        for low, high in ranges.values():
            self.assertIn(f"from {low.replace(',', '.')} to {high}", links)

        # The manual's example of a value told is what the program says.
        (told,) = re.findall(r"“(espelho: .*?)”", links)
        session = XSession()
        self.addCleanup(session.close)
        app = App(session, [self.path("bin/espelho"), "https://escola.example/espelho/?d=abc"])
        self.addCleanup(app.kill)
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), told + "\n")

    def test_manual_pages_challenge_is_what_the_program_prints_and_opens(self):
        challenges = self.manual_section("Challenges", "EXAMPLE")
        ((values, code),) = re.findall(r"espelho --desafio '(\S+)' prints .*? for example (\w+),",
                                       challenges)
        (opened,) = re.findall(r"to open with espelho (desafio=\w+)\.", challenges)
        self.assertEqual(opened, f"desafio={code}")
        # Without a display: a teacher makes it over ssh.
        printed = subprocess.run([self.path("bin/espelho"), "--desafio", values],
                                 env=without_display(), capture_output=True, text=True,
                                 timeout=60)
        self.assertEqual((printed.returncode, printed.stdout, printed.stderr), (0, code + "\n", ""))
        refused = subprocess.run([self.path("bin/espelho"), "--desafio", "f=720"],
                                 env=without_display(), capture_output=True, text=True,
                                 timeout=60)
        self.assertEqual((refused.returncode, refused.stdout), (1, ""))
        self.assertTrue(refused.stderr.startswith("espelho: "), refused.stderr)

        # Opened in small letters, as a student types it: the speed shows "?", the result
        # is 2.7's, and the copied box gives nothing away.
        app = self.start_installed(f"{opened.lower()}&f=720")
        self.assertEqual(app.copy_from(*BOX["v"]), "?")
        self.assertEqual(app.select_text(*RESULT_SPAN, RESULT_ROW), "dS = 0.502655 cm")
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), "")

        # A character mistyped hides nothing, and is told as the manual says.
        (told,) = re.findall(r"“(espelho: código de desafio inválido: )\.\.\.”", challenges)
        slip = code[:-1] + ("2" if code[-1] != "2" else "3")
        app = self.start_installed(f"desafio={slip}&f=720")
        self.assertEqual(app.select_text(*RESULT_SPAN, RESULT_ROW), "dS = 0.452389 cm")
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), told + slip + "\n")

    def test_pages_say_what_a_challenges_code_is(self):
        pages = " ".join(readme.text().split())
        length, left_out = re.search(r"A code is (\w+) characters, in any case, without ([^;]+);"
                                     r" its last one is a check", pages).groups()
        length = {"ten": 10, "eleven": 11, "twelve": 12}[length]
        left_out = set(re.findall(r"\b\w\b", left_out))
        # Their example, printed by their command; then a code for each of many values.
        values, example = re.search(r"\./run --desafio '(\S+)' \./run 'desafio=(\w+)&f=720'",
                                    pages).groups()
        codes = {}
        for hidden in [values] + [f"vluz={n / 100:.2f}&d={n % 99}" for n in range(1, 301, 7)]:
            printed = subprocess.run([self.path("bin/espelho"), "--desafio", hidden],
                                     env=without_display(), capture_output=True, text=True,
                                     timeout=60)
            self.assertEqual((printed.returncode, printed.stderr), (0, ""), hidden)
            codes[hidden] = printed.stdout.strip()
        self.assertEqual(codes[values], example)
        for hidden, code in codes.items():
            with self.subTest(hidden):
                self.assertEqual(len(code), length, code)
                self.assertFalse(set(code) & left_out, code)
        # Typed in small letters it opens; with its check mistyped, nothing is hidden.
        for typed, shown in ((example.lower(), "?"), (example[:-1] + "2", "3.000")):
            app = self.start_installed(f"desafio={typed}&f=720")
            self.assertEqual(app.copy_from(*BOX["v"]), shown, typed)
            self.assertEqual(app.close(), 0)

    def test_help_answers_without_a_display_and_its_example_link_opens_its_set_up(self):
        answers = {option: subprocess.run([self.path("bin/espelho"), option], env=without_display(),
                                          capture_output=True, text=True, timeout=60)
                   for option in ("--help", "-h")}
        for option, answer in answers.items():
            with self.subTest(option):
                self.assertEqual((answer.returncode, answer.stderr), (0, ""))
        helped = answers["--help"].stdout
        self.assertEqual(answers["-h"].stdout, helped)
        self.assertRegex(helped, r"(?m)^\s+f\s+de 0 a 1080 hertz, número inteiro$")

        # Copied as it stands, from its quotes: d 10 and f 720.
        (link,) = re.findall(r'"(https://\S+)"', helped)
        self.assertTrue(link.endswith("?d=10&f=720"), link)
        app = self.start_installed(link)
        self.assertEqual(app.copy_from(*BOX["d"]), "10.000")
        self.assertEqual(app.select_text(*RESULT_SPAN, RESULT_ROW), "dS = 0.301593 cm")
        self.assertEqual(app.close(), 0)

    def test_manual_and_readme_say_what_a_link_does_with_decimals_and_a_repeated_value(self):
        links = self.manual_section("LINKS", "EXAMPLE")
        self.assertIn("is rounded to three decimals", links)
        self.assertIn("of a repeated one the last counts", links)
        pages = " ".join(readme.text().split())
        self.assertIn("each value rounded to its box's three decimals", pages)
        self.assertIn("a repeated one takes its last value", pages)

        # d given twice, the last with five decimals.
        app = self.start_installed("d=12.5&f=720&d=3.14159")
        self.assertEqual(app.copy_from(*BOX["d"]), "3.142")
        self.assertEqual(app.close(), 0)

    def test_manual_page_gives_the_programs_exit_statuses(self):
        section = self.manual_page().split("EXIT STATUS")[1].split("ENVIRONMENT")[0]
        # Spaces as man justifies its lines, which shift when lines are added above.
        documented = {int(code): " ".join(text.split())
                      for code, text in re.findall(r"^\s+(\d+)\s+(\S.*)$", section, re.M)}
        self.assertEqual(sorted(documented), [0, 1], section)

        app = self.start_installed()
        self.assertIn("window was closed", documented[app.close()])

        no_display = subprocess.run([self.path("bin/espelho")], env=without_display(),
                                    capture_output=True, text=True, timeout=60)
        self.assertIn("could not start", documented[no_display.returncode], no_display.stderr)


class DebianPackageTest(unittest.TestCase):
    # What runs the package's program here: nothing for this machine's own architecture.
    emulator = []

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="espelho-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.out)  # also when the build fails
        cls.deb = build_package(cls.out)

    def test_dependencies_computed_and_wayland_recommended(self):
        self.assertIn("libqt6widgets6", run("dpkg-deb", "-f", self.deb, "Depends").stdout)
        # And Qt's dialogs in the session's language.
        self.assertEqual(run("dpkg-deb", "-f", self.deb, "Recommends").stdout.strip(),
                         "qt6-wayland, qt6-translations-l10n")

    def test_binary_is_hardened_as_debian_builds_its_own(self):
        root = os.path.join(self.out, "root")
        run("dpkg-deb", "-x", self.deb, root)
        binary = os.path.join(root, "usr/bin/espelho")
        # Symbols bound at start-up, then the relocations made read-only.
        self.assertRegex(run("readelf", "--dynamic", binary).stdout, r"\(FLAGS(_1)?\)\s+Flags: .*\bNOW\b")
        self.assertIn("GNU_RELRO", run("readelf", "--program-headers", binary).stdout)

    def test_package_metainfo_manual_and_changelog_give_one_version(self):
        root = os.path.join(self.out, "root-version")
        run("dpkg-deb", "-x", self.deb, root)
        version = run("dpkg-deb", "-f", self.deb, "Version").stdout.strip()
        metainfo = ElementTree.parse(os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml"))
        with gzip.open(os.path.join(root, "usr/share/man/man1/espelho.1.gz"), "rt") as manual:
            title = manual.readline()
        with gzip.open(os.path.join(root, "usr/share/doc/espelho/changelog.gz"), "rt") as changelog:
            latest = changelog.readline()
        # The newest release comes first in each.
        self.assertEqual(metainfo.getroot().find("releases/release").get("version"), version)
        self.assertIn(f'"espelho {version}"', title)
        self.assertTrue(latest.startswith(f"espelho ({version})"), latest)
        # And the program itself, without a display.
        program = os.path.join(root, "usr/bin/espelho")
        answer = subprocess.run([*self.emulator, program, "--version"], env=without_display(),
                                capture_output=True, text=True, timeout=60)
        self.assertEqual((answer.returncode, answer.stdout, answer.stderr),
                         (0, f"espelho {version}\n", ""))

    def test_lintian_finds_no_error_or_warning(self):
        checked = subprocess.run(["lintian", "--pedantic", "--info", "--fail-on", "error,warning",
                                  self.deb], capture_output=True, text=True, timeout=600)
        tags = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], checked.stdout)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    @unittest.skipUnless(INSTALL_PACKAGE, "installs on this machine: set ESPELHO_TEST_PACKAGE=1")
    @unittest.skipUnless(can_be_root(), "installing a Debian package needs root")
    def test_installs_starts_from_path_and_uninstalls_cleanly(self):
        hold_the_machines_packages(self)
        if subprocess.run(["dpkg", "-s", "espelho"], capture_output=True).returncode == 0:
            self.skipTest("an espelho package is already installed here")
        apt_get("install", "--no-install-recommends", self.deb)
        self.addCleanup(lambda: subprocess.run(["dpkg", "-s", "espelho"], capture_output=True).returncode
                        or apt_get("purge", "espelho"))
        files = [f for f in run("dpkg", "-L", "espelho").stdout.splitlines() if os.path.isfile(f)]
        self.assertIn("/usr/bin/espelho", files)
        self.assertEqual(shutil.which("espelho"), "/usr/bin/espelho")

        session = XSession()
        self.addCleanup(session.close)
        app = App(session, ["espelho"])
        self.addCleanup(app.kill)
        self.assertEqual(app.title(), "Widget")
        entry = desktop_entry(f"/usr/share/applications/{APP_ID}.desktop")
        self.assertEqual(app.window.get_wm_class()[1], entry["StartupWMClass"])
        self.assertEqual(app.close(), 0)

        apt_get("purge", "espelho")
        self.assertNotEqual(subprocess.run(["dpkg", "-s", "espelho"], capture_output=True).returncode, 0)
        self.assertEqual([f for f in files if os.path.lexists(f)], [])


if __name__ == "__main__":
    unittest.main()
