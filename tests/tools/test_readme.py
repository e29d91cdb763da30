# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The README's commands, each run as written in a fresh copy of the tree, as a new user runs
them on a new machine, and doing what the README says they do."""

import os
import re
import shlex
import shutil
import signal
import subprocess
import time
import unittest

import readme
from readme import EVERYTHING, fresh_copy
from window import BOX, EspelhoTestCase
from xsession import hold_the_machines_packages, running_programs, wait_for

BUILD = os.environ["ESPELHO_BUILD_DIR"]
VERSION = os.environ["ESPELHO_VERSION"]
SLOW = "builds for minutes and changes this machine: CI=true or ESPELHO_TEST_README=1 runs it"

INNER_LOOP = "ctest --test-dir build-tests -L unit --no-tests=error"
# One test, by its name, from docs/testing.md.
ONE_TEST = {name: f"ctest --test-dir build-tests -R '^{name}$' --output-on-failure"
            for name in ("tst_notebook", "e2e_test_window")}
INSTALL = [
    "cmake -S . -B build -DCMAKE_BUILD_TYPE=Release",
    "cmake --build build",
    "sudo cmake --install build --prefix /usr/local",
]
PACKAGE = [
    "cpack --config build/CPackConfig.cmake -B build/package",
    f"sudo apt-get install ./build/package/espelho_{VERSION}_amd64.deb",
    "sudo apt-get purge espelho",
]
# A teacher's link, opened by the program that ./run builds and by the installed one.
RUN_LINK = "./run 'https://escola.example/espelho/?d=10&f=720'"
INSTALLED_LINK = "espelho 'd=10&f=720'"
# A challenge's code printed, and its link opened.
CHALLENGE = ["./run --desafio 'vluz=2,7'", "./run 'desafio=9NYXHC5FW4NR&f=720'"]
# Lab mode opened, and a challenge whose notebook gives only the slope.
LAB = "./run 'ocular=1&f=720'"
SLOPE_CHALLENGE = "./run --desafio 'vluz=2,7&mostra=inclinacao'"
EMBED = ('<iframe src="https://escola.example/espelho/?d=10&f=720" title="espelho" width="640"'
         ' height="560" allow="clipboard-write; web-share" style="border: 0"></iframe>')
# The commands checked elsewhere, and where.
ELSEWHERE = {
    "./test": ".ci/run, which CI runs",
    "tools/build-windows": "tools_test_script: ./test runs it as written",
    "tools/build-web": "tools_test_script: ./test runs it as written",
    "tools/build-arm arm64": "tools_test_script: ./test runs it as written",
    "tools/build-arm armhf": "tools_test_script: ./test runs it as written",
    "wine build-windows/bin/espelho.exe": "windows_e2e_packages: runs the build in place",
    **{line.strip(): "windows_e2e_packages: a batch file of them uninstalls and leaves nothing"
       for line in readme.block(readme.WAITED_UNINSTALL)},
    "python3 -m http.server -d build-web/site 8000": "web_e2e_site: ReadmeServerTest",
    f"sudo apt install ./espelho_{VERSION}_arm64.deb": "arm_package: the package's name",
    EMBED: "web_e2e_link: EmbeddedTest, in a page of another origin",
    **{line: "web_e2e_site: ReadmeApacheTest, in an Apache of its own"
       for line in readme.block("With Apache")},
}


def as_written(command):
    """The command as a user types it. As root where sudo is not installed, a line's sudo
    is what the shell already is."""
    if command.startswith("sudo ") and os.geteuid() == 0 and shutil.which("sudo") is None:
        return command.removeprefix("sudo ")
    return command


def shell(command, folder, answer="", timeout=1800):
    """Runs a README line in folder, its prompts answered as a user would."""
    return subprocess.run(as_written(command), shell=True, cwd=folder, input=answer,
                          capture_output=True, text=True, timeout=timeout)


def package_status():
    status = subprocess.run(["dpkg-query", "--show", "--showformat=${Status}", "espelho"],
                            capture_output=True, text=True)
    return status.stdout if status.returncode == 0 else "not known"


class ReadmeTest(EspelhoTestCase):
    def assertRuns(self, command, folder, **kwargs):
        result = shell(command, folder, **kwargs)
        self.assertEqual(result.returncode, 0, f"{command}:\n{result.stdout}\n{result.stderr}")
        return result.stdout

    def test_every_command_is_checked(self):
        here = ["./run", RUN_LINK, INSTALLED_LINK, INNER_LOOP, *ONE_TEST.values(), "bench/run",
                *INSTALL, *PACKAGE, *CHALLENGE, LAB, SLOPE_CHALLENGE]
        self.assertCountEqual(readme.commands(), here + list(ELSEWHERE))

    def test_inner_loop_runs_the_unit_tests(self):
        folder = fresh_copy(self)
        # The Release build that ./test leaves, as this run's own.
        os.symlink(BUILD, os.path.join(folder, "build-tests"))
        out = self.assertRuns(INNER_LOOP, folder)
        tests = re.search(r"100% tests passed, 0 tests failed out of (\d+)", out)
        self.assertTrue(tests and int(tests.group(1)) > 0, out)
        self.assertRegex(out, r"\nunit\s+=")

    def test_one_test_runs_that_test_alone(self):
        folder = fresh_copy(self)
        os.symlink(BUILD, os.path.join(folder, "build-tests"))
        for name, command in ONE_TEST.items():
            with self.subTest(name=name):
                out = self.assertRuns(command, folder)
                self.assertIn("100% tests passed, 0 tests failed out of 1", out)
                self.assertRegex(out, rf"Test +#\d+: {name} \.+ +Passed")

    @unittest.skipUnless(EVERYTHING, SLOW)
    def test_run_builds_and_starts_espelho_on_a_display_and_under_xvfb_run(self):
        folder = fresh_copy(self)
        app = self.start(command=[os.path.join(folder, "run")], timeout=1800)
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        self.close(app)
        run, link = shlex.split(RUN_LINK)
        app = self.start(command=[os.path.join(folder, run), link], timeout=600)
        self.assertEqual(app.copy_from(*BOX["d"]), "10.000")
        self.close(app)
        # The code printed without a display, then its link: the speed shows "?".
        printed = shell(CHALLENGE[0], folder)
        self.assertEqual(printed.returncode, 0, printed.stderr)
        run, link = shlex.split(CHALLENGE[1])
        self.assertEqual(printed.stdout.splitlines()[-1], link.split("&")[0].removeprefix("desafio="))
        app = self.start(command=[os.path.join(folder, run), link], timeout=600)
        self.assertEqual(app.copy_from(*BOX["v"]), "?")
        self.close(app)
        # A code of its own, not the one that gives c.
        printed = shell(SLOPE_CHALLENGE, folder)
        self.assertEqual(printed.returncode, 0, printed.stderr)
        self.assertRegex(printed.stdout.splitlines()[-1], r"^[2-9A-Z]{12}$")
        self.assertNotEqual(printed.stdout.splitlines()[-1], link.split("&")[0].removeprefix("desafio="))
        # Lab mode: the eyepiece's window beside the main one.
        run, link = shlex.split(LAB)
        app = self.start(command=[os.path.join(folder, run), link], title="Widget", timeout=600)
        wait_for(lambda: self.session.find_window(
            lambda window: window.get_wm_name() == "Ocular micrométrica"), what="the eyepiece")
        self.close(app)

        # Without a display, as the README says: xvfb-run -a ./run. Its window is on
        # xvfb-run's own display; the program stays up until it is stopped.
        started = subprocess.Popen(["xvfb-run", "-a", "./run"], cwd=folder,
                                   env=self.session.env(QT_FATAL_WARNINGS="1"),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
        self.addCleanup(lambda: started.poll() is None and os.killpg(started.pid, signal.SIGKILL))
        program = os.path.join(folder, "build", "espelho")

        def running():
            if started.poll() is not None:
                raise AssertionError(f"xvfb-run -a ./run ended: {started.stderr.read()}")
            return program in running_programs()

        wait_for(running, timeout=300, what="espelho under xvfb-run")
        time.sleep(2)
        self.assertTrue(running())
        os.killpg(started.pid, signal.SIGTERM)
        started.wait(30)
        started.stderr.close()

    @unittest.skipUnless(EVERYTHING, SLOW)
    def test_install_lines_install_espelho_and_its_package_and_purge_it(self):
        folder = fresh_copy(self)
        for command in INSTALL[:2]:
            self.assertRuns(command, folder)
        # Built, it installs into the system that every clone's tests on this machine share.
        hold_the_machines_packages(self)
        installed = []

        def uninstall():
            for path in filter(os.path.lexists, installed):
                os.remove(path)

        self.addCleanup(uninstall)
        install = shell(INSTALL[2], folder)
        # What it installed, before cpack, which installs too, writes the list again.
        with open(os.path.join(folder, "build", "install_manifest.txt")) as manifest:
            installed += manifest.read().split()
        self.assertEqual(install.returncode, 0, install.stderr)
        self.assertIn("/usr/local/bin/espelho", installed)
        # From the PATH, as a user starts it.
        app = self.start(command=["espelho"])
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        self.close(app)
        app = self.start(command=shlex.split(INSTALLED_LINK))
        self.assertEqual(app.copy_from(*BOX["d"]), "10.000")
        self.close(app)
        uninstall()

        cpack, install, purge = PACKAGE
        self.assertRuns(cpack, folder)
        self.addCleanup(lambda: package_status() == "not known" or shell(purge, folder, "y\n"))
        self.assertRuns(install, folder, answer="y\n")
        self.assertEqual(package_status(), "install ok installed")
        self.assertTrue(os.path.exists("/usr/bin/espelho"))
        self.assertRuns(purge, folder, answer="y\n")
        self.assertEqual(package_status(), "not known")

    @unittest.skipUnless(EVERYTHING, SLOW)
    def test_bench_run_prints_the_figures_beside_their_baselines(self):
        out = self.assertRuns("bench/run", fresh_copy(self))
        self.assertIn("Start-up and memory", out)
        for name in ["espelho", "same widgets", "empty window"]:
            self.assertIn(name, out)


if __name__ == "__main__":
    unittest.main()
