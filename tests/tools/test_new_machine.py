"""./run on a new Debian 12 machine: a minimal system made with debootstrap, in which ./run
must install everything it needs with tools/install-deps, build espelho and show its window.
A package left out of the build list fails here, where this machine has it already."""

import os
import shutil
import subprocess
import tempfile
import unittest

from readme import ROOT
from test_readme import EVERYTHING, fresh_copy
from window import BOX, QT_MESSAGE, QT_MESSAGE_PATTERN, EspelhoTestCase

SLOW = "downloads a Debian system and its packages: CI=true or ESPELHO_TEST_README=1 runs it"


def mirror():
    """The Debian mirror this machine's apt uses."""
    with open("/etc/apt/sources.list.d/debian.sources") as sources:
        for line in sources:
            if line.startswith("URIs:"):
                return line.split()[1]
    return "http://deb.debian.org/debian"


@unittest.skipUnless(EVERYTHING, SLOW)
class NewMachineTest(EspelhoTestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="espelho-debian-")
        cls.addClassCleanup(shutil.rmtree, cls.root, ignore_errors=True)
        os.chmod(cls.root, 0o755)  # a system root: apt downloads as its own user
        subprocess.run(["debootstrap", "--variant=minbase", "bookworm", cls.root, mirror()],
                       check=True, capture_output=True, timeout=1800)
        shutil.copy("/etc/resolv.conf", os.path.join(cls.root, "etc"))
        for folder, how in [("proc", ["-t", "proc", "proc"]), ("dev", ["--bind", "/dev"]),
                            ("tmp/.X11-unix", ["--bind", "/tmp/.X11-unix"])]:
            target = os.path.join(cls.root, folder)
            os.makedirs(target, exist_ok=True)
            subprocess.run(["mount", *how, target], check=True)
            cls.addClassCleanup(subprocess.run, ["umount", "--lazy", target], check=True)

    def test_run_installs_what_it_needs_builds_and_shows_the_window(self):
        source = fresh_copy(self)
        shutil.copytree(source, os.path.join(self.root, "src"), symlinks=True)
        runtime = os.path.join(self.root, "run", "user", "0")
        os.makedirs(runtime, mode=0o700)
        self.start_session()
        # Only what a new user's shell has: the X display the session gives it.
        command = ["chroot", self.root, "env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                   "HOME=/root", f"DISPLAY={self.session.name}", "XDG_RUNTIME_DIR=/run/user/0",
                   "QT_FATAL_WARNINGS=1", f"QT_MESSAGE_PATTERN={QT_MESSAGE_PATTERN}", "bash", "-c", "cd /src && exec ./run"]
        app = self.start(command=command, timeout=1800)
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        self.assertEqual(app.close(), 0)
        # apt and dpkg say what they did on the same stream as Qt.
        self.assertEqual([line for line in app.errors().splitlines() if QT_MESSAGE in line], [])


if __name__ == "__main__":
    unittest.main()
