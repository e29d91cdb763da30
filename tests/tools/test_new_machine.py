# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""./run, ./test, tools/build-arm, tools/build-windows, tools/build-web and bench/run on a new
Debian 12 machine: a minimal system made with debootstrap, in which each must install everything
it needs with tools/install-deps. A package left out of a task's list fails here, where this
machine has it already."""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from readme import EVERYTHING, ROOT, fresh_copy
from window import BOX, QT_MESSAGE, QT_MESSAGE_PATTERN, EspelhoTestCase

SLOW = "downloads a Debian system and its packages: CI=true or ESPELHO_TEST_README=1 runs it"
# Three tasks at a time where the cores allow, each building with its share of them: most of
# a task's time is spent downloading and installing packages, or in its own tests.
CORES = len(os.sched_getaffinity(0))
TASKS_AT_ONCE = max(1, min(3, CORES // 4))
JOBS = max(2, CORES // TASKS_AT_ONCE)
# A task's tests side by side, as ./test runs them, where its share of the cores is more than
# the two that the other stages' tests keep busy beside it: on two cores, side by side, each
# test's programs waited on the others', and the run took longer.
TESTS_AT_ONCE = JOBS if CORES > 2 else 1


def mirror():
    """The Debian mirror this machine's apt uses."""
    with open("/etc/apt/sources.list.d/debian.sources") as sources:
        for line in sources:
            if line.startswith("URIs:"):
                return line.split()[1]
    return "http://deb.debian.org/debian"


class NewSystem(EspelhoTestCase):
    """One task on a system of its own, as new as the others: what one task installs does
    not stand in for what another's list leaves out. Its methods are run by NewMachineTest,
    several at once."""

    base = None  # the folder with the new system, in which each task gets its copy
    host = threading.Lock()  # this machine's own apt-get, which takes one task at a time

    def setUp(self):
        self.root = tempfile.mkdtemp(dir=NewSystem.base)
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        os.chmod(self.root, 0o755)  # a system's root: apt downloads as a user of its own
        subprocess.run(["cp", "-a", os.path.join(NewSystem.base, "system", "."), self.root],
                       check=True)
        # Every task's packages, downloaded once for all of them: apt takes a package that
        # its archive already holds, checked against the lists of its own update, instead
        # of downloading it. What the task installs is still what its own list names.
        archives = os.path.join("var", "cache", "apt", "archives")
        debs = glob.glob(os.path.join(NewSystem.base, "download", archives, "*.deb"))
        subprocess.run(["cp", "--link", "--force", *debs, os.path.join(self.root, archives)],
                       check=True)
        # /dev with its shared memory, which Chromium needs.
        self.mount("proc", "-t", "proc", "proc")
        self.mount("dev", "--rbind", "/dev")
        self.tree = tempfile.mkdtemp(dir=self.root)
        os.chmod(self.tree, 0o755)
        shutil.copytree(fresh_copy(self), self.tree, symlinks=True, dirs_exist_ok=True)

    def mount(self, folder, *how):
        target = os.path.join(self.root, folder)
        os.makedirs(target, exist_ok=True)
        subprocess.run(["mount", *how, target], check=True)
        self.addCleanup(subprocess.run, ["umount", "--lazy", target], check=True)

    def in_system(self, script, **env):
        """A command line that runs the script in the test's fresh copy of the tree in the new
        system, with only what a new user's shell has, and env. Its builds share the cores
        with the other tasks' as CMake's variable shares them on a shared machine, and its
        tests run TESTS_AT_ONCE at a time, most of them waiting on a window."""
        env = {"CMAKE_BUILD_PARALLEL_LEVEL": str(JOBS), "CTEST_PARALLEL_LEVEL": str(TESTS_AT_ONCE),
               **env}
        return ["chroot", self.root, "env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                "HOME=/root", *[f"{name}={value}" for name, value in env.items()],
                "bash", "-c", f"cd /{os.path.relpath(self.tree, self.root)} && {script}"]

    def run_installs_what_it_needs_builds_and_shows_the_window(self):
        os.makedirs(os.path.join(self.root, "run", "user", "0"), mode=0o700, exist_ok=True)
        # This machine's X sockets, for the window on this test's display. Only here: the
        # other tasks start X servers of their own, and xvfb-run picks a display that its
        # own system's lock files leave free, which another system's server may hold.
        self.mount("tmp/.X11-unix", "--bind", "/tmp/.X11-unix")
        self.start_session()
        command = self.in_system("exec ./run", DISPLAY=self.session.name,
                                 XDG_RUNTIME_DIR="/run/user/0", QT_FATAL_WARNINGS="1",
                                 QT_MESSAGE_PATTERN=QT_MESSAGE_PATTERN)
        app = self.start(command=command, timeout=1800)
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        self.assertEqual(app.close(), 0)
        # apt and dpkg say what they did on the same stream as Qt.
        self.assertEqual([line for line in app.errors().splitlines() if QT_MESSAGE in line], [])

    def the_test_script_installs_what_its_tests_need(self):
        # ./test's set-up and Release build, then that build's tests of the desktop: in X,
        # in Portuguese, with the screen reader, on Wayland, the notebook's CSV in
        # LibreOffice Calc, and of the package.
        desktop = "^(e2e_test_(window|environments|accessibility|wayland|spreadsheet)|install)$"
        script = " && ".join([
            "tools/install-deps build test",
            "tools/install-locale pt_BR.UTF-8",
            "cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DESPELHO_WERROR=ON >/dev/null",
            "cmake --build build-tests --parallel $CMAKE_BUILD_PARALLEL_LEVEL >/dev/null",
            "ctest --test-dir build-tests --output-on-failure --no-tests=error -L unit",
            f"ctest --test-dir build-tests --output-on-failure --no-tests=error -R '{desktop}'",
        ])
        self.assertPasses(script, stages=2)

    def build_arm64_installs_what_it_needs_and_its_tests_pass(self):
        self.assertArmStagePasses("arm64")

    def build_armhf_installs_what_it_needs_and_its_tests_pass(self):
        self.assertArmStagePasses("armhf")

    def assertArmStagePasses(self, arch):
        # The README's command and the stage's tests, under qemu, as ./test runs them.
        self.assertPasses(f"tools/build-arm {arch} >/dev/null && ctest --test-dir build-{arch}"
                          " --output-on-failure --no-tests=error", stages=1)

    def bench_run_installs_what_it_needs_and_prints_the_figures(self):
        out = self.assertPasses("bench/run --runs 3")
        self.assertIn("Start-up and memory", out)
        self.assertIn("Where start-up goes (callgrind", out)

    def build_windows_installs_what_it_needs_and_its_tests_pass(self):
        qt = self.hand_in_qt("windows", "build-qt-windows")
        out = self.assertPasses("tools/build-windows", ESPELHO_CACHE=os.path.dirname(qt))
        self.assertIn(f"with Qt from {qt}", out)
        self.assertRegex(out, r"espelho-[0-9.]+-win64\.exe")
        self.assertQtBuildStarts("build-qt-windows", "win64")
        # The stage's tests, under Wine in Xvfb, with what the list brought.
        self.assertPasses("ctest --test-dir build-windows --output-on-failure --no-tests=error",
                          stages=1)

    def build_web_installs_what_it_needs_and_its_tests_pass(self):
        qt = self.hand_in_qt("web", "build-qt-web")
        cache = os.path.dirname(qt)
        out = self.assertPasses("tools/build-web", ESPELHO_CACHE=cache)
        self.assertIn(f"with Qt from {qt}", out)
        self.assertIn("espelho.wasm", out)
        self.assertQtBuildStarts("build-qt-web", "wasm")
        # The Linux window beside the web's, then the stage's tests, with what the list
        # brought: in Chromium, headless and, with Orca, in Xvfb, also in Portuguese.
        self.assertPasses(" && ".join([
            "tools/install-locale pt_BR.UTF-8",
            "cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release >/dev/null",
            "cmake --build build-tests --parallel $CMAKE_BUILD_PARALLEL_LEVEL --target espelho"
            " >/dev/null",
            "tools/build-web -DESPELHO_LINUX_BINARY=$PWD/build-tests/espelho >/dev/null",
            "ctest --test-dir build-web --output-on-failure --no-tests=error",
        ]), stages=1, ESPELHO_CACHE=cache)

    def hand_in_qt(self, task, tool):
        """This machine's Qt for the task, copied into the new system at the same place: the
        new system's identical packages find it in its cache, as a second clone does, and
        skip the half hour of building it. Its own build is checked by assertQtBuildStarts."""
        with NewSystem.host:
            subprocess.run([os.path.join(ROOT, "tools", "install-deps"), "build", task],
                           check=True, capture_output=True)
        qt = subprocess.run([os.path.join(ROOT, "tools", tool)], check=True, capture_output=True,
                            text=True).stdout.strip()
        there = self.root + qt
        os.makedirs(os.path.dirname(there))
        subprocess.run(["cp", "-a", qt, there], check=True)
        return qt

    def assertQtBuildStarts(self, tool, platform):
        """Qt's own build, anew in an empty cache, fetches Debian's source, prepares it and
        configures it, which finds every tool and library the build uses; the compiling
        after that, half an hour of it, is cut short."""
        command = self.in_system(f"exec tools/{tool}", ESPELHO_CACHE="/root/qt-anew")
        with subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, start_new_session=True) as build:
            said = []
            for line in build.stderr:
                said.append(line)
                if f"building Qt for {platform}" in line:
                    os.killpg(build.pid, signal.SIGKILL)
                    break
            build.wait(timeout=60)
        self.assertTrue(said and f"building Qt for {platform}" in said[-1], "".join(said))

    def assertPasses(self, script, stages=0, **env):
        """Runs the script in the new system; it must end well, and each of its CTest runs
        must pass tests."""
        run = subprocess.run(self.in_system(script, **env), capture_output=True, text=True,
                             timeout=3000)
        self.assertEqual(run.returncode, 0, run.stdout[-6000:] + run.stderr[-3000:])
        passed = re.findall(r"100% tests passed, 0 tests failed out of [1-9]", run.stdout)
        self.assertEqual(len(passed), stages, run.stdout[-6000:])
        return run.stdout


# The longest first, so that the others fill the time it takes.
TASKS = [
    "build_web_installs_what_it_needs_and_its_tests_pass",
    "build_windows_installs_what_it_needs_and_its_tests_pass",
    "build_armhf_installs_what_it_needs_and_its_tests_pass",
    "build_arm64_installs_what_it_needs_and_its_tests_pass",
    "bench_run_installs_what_it_needs_and_prints_the_figures",
    "the_test_script_installs_what_its_tests_need",
    "run_installs_what_it_needs_builds_and_shows_the_window",
]


@unittest.skipUnless(EVERYTHING, SLOW)
class NewMachineTest(unittest.TestCase):
    """The tasks, several at a time (TASKS_AT_ONCE)."""

    @classmethod
    def setUpClass(cls):
        began = time.monotonic()
        NewSystem.base = tempfile.mkdtemp(prefix="espelho-debian-")
        cls.addClassCleanup(shutil.rmtree, NewSystem.base, ignore_errors=True)
        system = os.path.join(NewSystem.base, "system")
        subprocess.run(["debootstrap", "--variant=minbase", "bookworm", system, mirror()],
                       check=True, capture_output=True, timeout=1800)
        # What Debian's installer writes besides: the name server, and localhost's name.
        for name in ("resolv.conf", "hosts"):
            shutil.copy(os.path.join("/etc", name), os.path.join(system, "etc"))
        # dpkg without a sync after each file, as in Debian's container images: a system
        # thrown away after its task loses nothing by it, and its packages install sooner.
        with open(os.path.join(system, "etc/dpkg/dpkg.cfg.d/unsafe-io"), "w") as config:
            config.write("force-unsafe-io\n")
        cls.download_every_tasks_packages(system)
        pool = ThreadPoolExecutor(max_workers=TASKS_AT_ONCE)
        cls.addClassCleanup(cls.print_times)
        cls.addClassCleanup(pool.shutdown)
        cls.times = {"the new system and its packages": time.monotonic() - began}
        cls.outcomes = {task: pool.submit(cls.outcome, task) for task in TASKS}

    @staticmethod
    def download_every_tasks_packages(system):
        """A copy of the new system in which every task's list is downloaded and not
        installed, for the tasks' systems to share."""
        copy = os.path.join(NewSystem.base, "download")
        subprocess.run(["cp", "-a", system + "/.", copy], check=True)
        with open(os.path.join(copy, "etc/apt/apt.conf.d/99download-only"), "w") as config:
            config.write('APT::Get::Download-Only "true";\n')
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(copy, "root", "tools"))
        tasks = "build test bench web windows arm64 armhf"
        subprocess.run(["chroot", copy, "env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                        "HOME=/root", "/root/tools/install-deps", *tasks.split()],
                       check=True, capture_output=True, timeout=1800)

    @classmethod
    def outcome(cls, task):
        began = time.monotonic()
        result = unittest.TestResult()
        NewSystem(task).run(result)
        cls.times[task] = time.monotonic() - began
        return result

    @classmethod
    def print_times(cls):
        """Each task's time, so that a slow one is seen: here, and where ./test prints its
        stages' times."""
        lines = [f"== New systems, {TASKS_AT_ONCE} tasks at a time on {JOBS} cores each,"
                 f" {TESTS_AT_ONCE} tests at a time:"]
        lines += [f"{seconds:6.0f} s  {what}" for what, seconds in cls.times.items()]
        print("\n".join(lines), file=sys.stderr)
        if os.environ.get("ESPELHO_TASK_TIMES"):
            with open(os.environ["ESPELHO_TASK_TIMES"], "w", encoding="utf-8") as times:
                times.write("\n".join(lines) + "\n")

    def assertTaskPasses(self, task):
        result = self.outcomes[task].result()
        problems = [trace for _, trace in result.errors + result.failures]
        self.assertFalse(problems, "\n".join(problems))
        self.assertEqual(result.testsRun, 1)

    def test_run_installs_what_it_needs_builds_and_shows_the_window(self):
        self.assertTaskPasses("run_installs_what_it_needs_builds_and_shows_the_window")

    def test_test_installs_what_its_tests_need(self):
        self.assertTaskPasses("the_test_script_installs_what_its_tests_need")

    def test_build_arm64_installs_what_it_needs_and_its_tests_pass(self):
        self.assertTaskPasses("build_arm64_installs_what_it_needs_and_its_tests_pass")

    def test_build_armhf_installs_what_it_needs_and_its_tests_pass(self):
        self.assertTaskPasses("build_armhf_installs_what_it_needs_and_its_tests_pass")

    def test_bench_run_installs_what_it_needs_and_prints_the_figures(self):
        self.assertTaskPasses("bench_run_installs_what_it_needs_and_prints_the_figures")

    def test_build_windows_installs_what_it_needs_and_its_tests_pass(self):
        self.assertTaskPasses("build_windows_installs_what_it_needs_and_its_tests_pass")

    def test_build_web_installs_what_it_needs_and_its_tests_pass(self):
        self.assertTaskPasses("build_web_installs_what_it_needs_and_its_tests_pass")


if __name__ == "__main__":
    unittest.main()
