# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""./test, as CI runs it through .ci/run, with stand-ins for each stage's build: a stage whose
build fails, whose tests fail or that has no tests at all ends the run with a failure that
names it, and the builds after a failed one do not run."""

import os
import re
import shutil
import subprocess
import tempfile
import textwrap
import unittest

import readme

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# In the order they are built.
STAGES = ["build-tests", "build-web", "build-windows", "build-asan", "build-arm64", "build-armhf"]

# A stage's build: it logs its folder and leaves there what CTest reads, a test that passes
# or fails, or none, as STANDIN_FAILING_BUILD, STANDIN_FAILING_TESTS and STANDIN_NO_TESTS
# say, or for STANDIN_SLOW_TESTS one that takes 3 seconds and leaves the file "ended"; the
# build of STANDIN_SLOW_BUILD takes 2 seconds. A build after the one of STANDIN_SLOW_AFTER takes a minute, so that the tests of
# that stage end while it goes on.
BUILD = textwrap.dedent("""\
    #!/usr/bin/env bash
    set -eu
    build=$1
    echo "$build" >>"$STANDIN_LOG"
    [[ $build != "${STANDIN_FAILING_BUILD:-}" ]] || exit 1
    [[ $build != "${STANDIN_SLOW_BUILD:-}" ]] || sleep 2
    slow=${STANDIN_SLOW_AFTER:-}
    if [[ -n $slow && $build != "$slow" && -d $slow ]]; then sleep 60; fi
    mkdir -p "$build"
    if [[ $build == "${STANDIN_SLOW_TESTS:-}" ]]; then
        echo 'add_test(stage /bin/sh -c "sleep 3 && touch ended")' >"$build/CTestTestfile.cmake"
    elif [[ $build != "${STANDIN_NO_TESTS:-}" ]]; then
        outcome=true
        [[ $build != "${STANDIN_FAILING_TESTS:-}" ]] || outcome=false
        echo "add_test(stage $(command -v $outcome))" >"$build/CTestTestfile.cmake"
    fi
    """)

# What stands in for each command that builds a stage, given the build folder it makes.
STANDINS = {
    "tools/install-deps": "exit 0",
    "tools/install-locale": "exit 0",
    "tools/build-arm": 'exec "$STANDIN_BUILD" "build-$1"',
    "tools/build-windows": 'exec "$STANDIN_BUILD" build-windows',
    "tools/build-web": 'exec "$STANDIN_BUILD" build-web',
    # cmake -S . -B folder configures; cmake --build folder builds.
    "bin/cmake": '[[ $1 == --build ]] || exit 0; exec "$STANDIN_BUILD" "$2"',
}


class TestScriptTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="espelho-test-script-")
        self.addCleanup(shutil.rmtree, self.tree)
        for name in ["test", ".ci/run"]:
            os.makedirs(os.path.join(self.tree, os.path.dirname(name)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, name), os.path.join(self.tree, name))
        self.standin("standin-build", BUILD)
        for name, body in STANDINS.items():
            # Each logs how ./test called it.
            self.standin(name, f'#!/usr/bin/env bash\necho "{name} $*" >>"$STANDIN_CALLS"\n{body}\n')
        self.log = os.path.join(self.tree, "stages")
        self.calls = os.path.join(self.tree, "calls")
        self.env = dict(os.environ, PATH=f"{self.tree}/bin:{os.environ['PATH']}",
                        STANDIN_LOG=self.log, STANDIN_CALLS=self.calls,
                        STANDIN_BUILD=os.path.join(self.tree, "standin-build"))

    def standin(self, name, text):
        path = os.path.join(self.tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)
        os.chmod(path, 0o755)

    def ci(self, **env):
        """One CI run: its exit status and the stages it built; what it said is kept in
        self.said."""
        run = subprocess.run(["bash", ".ci/run"], cwd=self.tree, env=dict(self.env, **env),
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
        self.said = run.stdout + run.stderr
        with open(self.log) as log:
            return run.returncode, log.read().split()

    def test_passes_when_every_stage_builds_and_passes(self):
        self.assertEqual(self.ci(), (0, STAGES))

    def test_any_failing_stage_fails_the_run_and_ends_it(self):
        for stage in STAGES:
            for fault in ["STANDIN_FAILING_BUILD", "STANDIN_FAILING_TESTS", "STANDIN_NO_TESTS"]:
                with self.subTest(stage=stage, fault=fault):
                    shutil.rmtree(os.path.join(self.tree, stage), ignore_errors=True)
                    if os.path.exists(self.log):
                        os.remove(self.log)
                    status, built = self.ci(**{fault: stage}, STANDIN_SLOW_AFTER=stage)
                    self.assertNotEqual(status, 0)
                    # No build starts after a failed one, nor after the one going on beside
                    # failed tests. That one starts as the tests do, and tests that fail at
                    # once may end the run before it has logged itself.
                    done = STAGES[:STAGES.index(stage) + 1]
                    if fault == "STANDIN_FAILING_BUILD":
                        self.assertIn(f"== The build in {stage} failed", self.said)
                        self.assertEqual(built, done)
                    else:
                        self.assertIn(f"== The tests of {stage} failed", self.said)
                        self.assertIn(built, [done, STAGES[:len(done) + 1]])

    def test_a_failure_lets_the_tests_going_on_end_by_themselves(self):
        # Ended from outside, a test that mounts a new system would leave its mounts.
        status, built = self.ci(STANDIN_SLOW_TESTS="build-tests", STANDIN_FAILING_BUILD="build-web")
        self.assertNotEqual(status, 0)
        self.assertEqual(built, STAGES[:2])
        self.assertTrue(os.path.exists(os.path.join(self.tree, "build-tests", "ended")), self.said)

    def test_prints_each_stages_times_at_its_end(self):
        # A stage whose tests take 3 seconds, and one whose build takes 2.
        self.assertEqual(self.ci(STANDIN_SLOW_TESTS="build-tests", STANDIN_SLOW_BUILD="build-web")[0],
                         0)
        times = self.said.split("== Times (build, then tests)")[1].splitlines()[1:]
        self.assertEqual([line.split()[0] for line in times[:len(STAGES)]], STAGES)
        seconds = {}
        for line in times[:len(STAGES)]:
            self.assertRegex(line, r"^\S+ +[0-9]+ +[0-9]+$")
            stage, build, tests = line.split()
            seconds[stage] = int(build), int(tests)
        # Each in its column.
        self.assertLess(seconds["build-tests"][0], 2, times)
        self.assertGreaterEqual(seconds["build-tests"][1], 3, times)
        self.assertGreaterEqual(seconds["build-web"][0], 2, times)

    def test_builds_on_the_cores_it_is_given(self):
        self.assertEqual(self.ci(CMAKE_BUILD_PARALLEL_LEVEL="3")[0], 0)
        with open(self.calls) as log:
            calls = log.read().splitlines()
        for stage in ("build-tests", "build-asan"):
            self.assertIn(f"bin/cmake --build {stage} --parallel 3", calls)

    def test_runs_the_readmes_build_commands_as_written(self):
        self.assertEqual(self.ci()[0], 0)
        with open(self.calls) as log:
            calls = log.read().splitlines()
        builds = [command for command in readme.commands() if command.startswith("tools/build-")]
        self.assertEqual(len(builds), 4, readme.commands())
        for command in builds:
            with self.subTest(command=command):
                # As written, with options for CMake after it.
                self.assertTrue(any(re.fullmatch(re.escape(command) + r"( -D\S+)*", call)
                                    for call in calls), calls)

    def test_builds_with_warnings_as_errors_and_gives_the_web_the_linux_window(self):
        self.assertEqual(self.ci()[0], 0)
        with open(self.calls) as log:
            calls = [call.split() for call in log.read().splitlines()]
        builds = [call for call in calls if call[0].startswith("tools/build-")
                  or call[:2] == ["bin/cmake", "-S"]]
        self.assertEqual(len(builds), len(STAGES), calls)
        for call in builds:
            with self.subTest(call=call):
                self.assertIn("-DESPELHO_WERROR=ON", call)
        # The web's window is compared with the Linux program that the first stage built.
        (web,) = [call for call in builds if call[0] == "tools/build-web"]
        self.assertIn(f"-DESPELHO_LINUX_BINARY={self.tree}/build-tests/espelho", web)


if __name__ == "__main__":
    unittest.main()
