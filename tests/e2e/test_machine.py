# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""What the tests read of the machine holds while other programs start and end beside them."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

from xsession import running_programs, wait_for


class RunningProgramsTest(unittest.TestCase):
    def test_finds_what_runs_and_passes_over_what_ends_while_it_reads(self):
        self.assertIn(os.path.realpath(sys.executable), running_programs())
        # A process that ends between the listing of /proc and the reading of its program,
        # as others do on a busy machine: not running, and no failure.
        folder = tempfile.mkdtemp(prefix="espelho-machine-")
        self.addCleanup(shutil.rmtree, folder)
        program = os.path.join(folder, "ends-while-read")  # a program no other process runs
        shutil.copy(shutil.which("sleep"), program)
        ended = subprocess.Popen([program, "60"])
        self.addCleanup(ended.wait)
        self.addCleanup(ended.kill)
        wait_for(lambda: program in running_programs(), what="the program to run")
        read = os.readlink

        def vanishing(path):
            if path == f"/proc/{ended.pid}/exe":
                raise FileNotFoundError(2, "No such file or directory", path)
            return read(path)

        with mock.patch("os.readlink", vanishing):
            programs = running_programs()
        self.assertIn(os.path.realpath(sys.executable), programs)
        self.assertNotIn(program, programs)

if __name__ == "__main__":
    unittest.main()
