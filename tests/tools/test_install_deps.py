# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""tools/install-deps with stand-ins for dpkg-query and apt-get: it installs what a task needs
and is missing, nothing when all is there, and stops on a task it does not know."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# dpkg-query: the packages in STANDIN_INSTALLED are installed. apt-get: logs its call.
STANDINS = {
    "dpkg-query": 'for p in $STANDIN_INSTALLED; do [[ ${*: -1} != "$p" ]] || '
                  '{ echo "install ok installed"; exit 0; }; done; exit 1\n',
    "apt-get": 'echo "apt-get $*" >>"$STANDIN_LOG"\n',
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

    def install(self, *tasks, installed=""):
        """One run: its status, what it said, and apt-get's calls."""
        env = dict(os.environ, PATH=f"{self.folder}:{os.environ['PATH']}", STANDIN_LOG=self.log,
                   STANDIN_INSTALLED=installed)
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

    def test_unknown_task_fails_saying_so_and_installs_nothing(self):
        for tasks in (["webb"], ["bench", "webb"]):
            with self.subTest(tasks=tasks):
                status, said, calls = self.install(*tasks)
                self.assertNotEqual(status, 0)
                self.assertIn("unknown task 'webb'", said)
                self.assertEqual(calls, [])


if __name__ == "__main__":
    unittest.main()
