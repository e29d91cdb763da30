# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""tools/install-deps with stand-ins for dpkg-query and apt-get: it installs what a task needs
and is missing, nothing when all is there, and stops on a task it does not know."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# dpkg-query: the packages in STANDIN_INSTALLED are installed. apt-get: logs its call, and
# fails as apt does on a lock that another package manager holds while the file
# STANDIN_BUSY counts down its calls.
STANDINS = {
    "dpkg-query": 'for p in $STANDIN_INSTALLED; do [[ ${*: -1} != "$p" ]] || '
                  '{ echo "install ok installed"; exit 0; }; done; exit 1\n',
    "apt-get": 'echo "apt-get $*" >>"$STANDIN_LOG"\n'
               'busy=$(cat "$STANDIN_BUSY" 2>/dev/null || echo 0)\n'
               '((busy > 0)) || exit 0\n'
               'echo $((busy - 1)) >"$STANDIN_BUSY"\n'
               'echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process'
               ' 4242 (unattended-upgr)" >&2\n'
               'exit 100\n',
    "dpkg": 'echo amd64\n',
}


class InstallDepsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="espelho-install-deps-")
        self.addCleanup(shutil.rmtree, self.folder)
        for name, body in STANDINS.items():
            path = os.path.join(self.folder, name)
            with open(path, "w") as file:
                file.write("#!/usr/bin/env bash\n" + body)
            os.chmod(path, 0o755)
        self.log = os.path.join(self.folder, "log")

    def install(self, *tasks, installed="", busy=0, **env):
        """One run: its status, what it said, and apt-get's calls; another package manager
        holds the lock for apt-get's first busy calls."""
        self.busy = os.path.join(self.folder, "busy")
        with open(self.busy, "w") as file:
            file.write(str(busy))
        env = dict(os.environ, PATH=f"{self.folder}:{os.environ['PATH']}", STANDIN_LOG=self.log,
                   STANDIN_INSTALLED=installed, STANDIN_BUSY=self.busy, **env)
        run = subprocess.run([os.path.join(ROOT, "tools/install-deps"), *tasks], env=env,
                             capture_output=True, text=True, timeout=60)
        calls = []
        if os.path.exists(self.log):
            with open(self.log) as log:
                calls = log.read().splitlines()
        return run.returncode, run.stdout + run.stderr, calls

    def test_installs_what_is_missing(self):
        status, _, calls = self.install("bench")
        self.assertEqual(status, 0)
        self.assertEqual(calls[-1].split()[-1], "valgrind")

    def test_installs_nothing_when_all_is_there(self):
        self.assertEqual(self.install("bench", installed="valgrind"), (0, "", []))

    def test_waits_for_another_package_manager_saying_so(self):
        status, said, calls = self.install("bench", busy=3)
        self.assertEqual(status, 0, said)
        # Given up on three times and run again, saying so once.
        self.assertEqual([call.split()[1] for call in calls], ["update"] * 4 + ["install"])
        self.assertEqual(said.count("Waiting for another package manager to finish"), 1, said)
        self.assertIn("held by process 4242 (unattended-upgr)", said)

    def test_gives_up_waiting_after_its_time_saying_why(self):
        began = time.monotonic()
        status, said, calls = self.install("bench", busy=1000, ESPELHO_APT_WAIT="3")
        waited = time.monotonic() - began
        self.assertEqual(status, 100)
        # Tried again every 2 seconds and once more as its 3 seconds ran out, however slowly
        # a busy machine starts each try, and then no longer.
        self.assertGreaterEqual(len(calls), 2, calls)
        self.assertGreaterEqual(waited, 3)
        self.assertLess(waited, 30)
        self.assertEqual(calls, [calls[0]] * len(calls))
        # apt's own words of the last try.
        self.assertTrue(said.rstrip().endswith("It is held by process 4242 (unattended-upgr)"),
                        said)

    def test_unknown_task_fails_saying_so_and_installs_nothing(self):
        for tasks in (["webb"], ["bench", "webb"]):
            with self.subTest(tasks=tasks):
                status, said, calls = self.install(*tasks)
                self.assertNotEqual(status, 0)
                self.assertIn("unknown task 'webb'", said)
                self.assertEqual(calls, [])


if __name__ == "__main__":
    unittest.main()
