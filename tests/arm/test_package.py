# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's Debian package for an ARM architecture, checked on this machine: its fields as
apt and lintian read them, and the program taken out of it, run through qemu in Xvfb."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(__file__)
sys.path[:0] = [os.path.join(HERE, "..", "install"), os.path.join(HERE, "..", "e2e")]
import readme  # noqa: E402
import test_install  # noqa: E402
from test_install import run  # noqa: E402
from window import BOX, RESULT_ROW, RESULT_SPAN, EspelhoTestCase, wait_for_spots  # noqa: E402
from xsession import wait_for  # noqa: E402

EMULATOR = os.environ["ESPELHO_EMULATOR"].split()
# The architecture asked for, tools/build-arm ARCH building in build-ARCH: not what the
# build's toolchain file says of itself, which a wrong toolchain would say wrongly too.
DEBIAN_ARCH = os.path.basename(os.path.normpath(os.environ["ESPELHO_BUILD_DIR"])).removeprefix("build-")
# Each Debian architecture's programs as their ELF header describes them, and the machine
# that `uname -m` names on a Raspberry Pi that installs it.
ARCHITECTURES = {
    "arm64": (r"Class:\s+ELF64\n", r"Machine:\s+AArch64\n", "aarch64"),
    "armhf": (r"Class:\s+ELF32\n", r"Machine:\s+ARM\n", r"Flags:.*hard-float ABI", "armv7l"),
}


class ArmPackageTest(test_install.DebianPackageTest):
    """The checks of the machine's own package, and those an ARM package needs besides."""

    emulator = EMULATOR

    def test_labelled_with_the_architecture_of_its_program(self):
        self.assertEqual(run("dpkg-deb", "-f", self.deb, "Architecture").stdout.strip(), DEBIAN_ARCH)
        root = os.path.join(self.out, "root")
        run("dpkg-deb", "-x", self.deb, root)
        header = run("readelf", "--file-header", os.path.join(root, "usr/bin/espelho")).stdout
        for line in ARCHITECTURES[DEBIAN_ARCH][:-1]:
            self.assertRegex(header, line)

    def test_apt_resolves_its_dependencies_for_that_architecture(self):
        simulated = run("apt-get", "--simulate", "install", "--no-install-recommends", self.deb).stdout
        self.assertRegex(simulated, rf"Inst espelho:{DEBIAN_ARCH} \(1\.0\.0 local-deb \[{DEBIAN_ARCH}\]\)")

    def test_readme_names_the_package_and_where_the_build_leaves_it(self):
        name = os.path.basename(self.deb)
        self.assertIn(f"`build-{DEBIAN_ARCH}/package/`", readme.text())
        self.assertIn(f"`{name}`", readme.text())
        if DEBIAN_ARCH == "arm64":  # the README's line for a Pi
            self.assertIn(f"sudo apt install ./{name}", readme.commands())

    def test_readmes_uname_table_sends_each_pi_to_the_package_that_installs_there(self):
        table = dict(re.findall(r"`(\w+)` takes `(\w+)`", readme.text()))
        self.assertEqual(table, {machine: arch for arch, (*_, machine) in ARCHITECTURES.items()})

    @unittest.skip("an ARM package installs on an ARM machine: apt's simulation stands in here")
    def test_installs_starts_from_path_and_uninstalls_cleanly(self):
        pass


class ArmWindowTest(EspelhoTestCase):
    """The packaged program through qemu. Emulation is slow: the cases are those an ARM fault
    would show (the computation, the diagram, typing and the dial, the end), each in one run."""

    @classmethod
    def setUpClass(cls):
        folder = tempfile.mkdtemp(prefix="espelho-arm-")
        cls.addClassCleanup(shutil.rmtree, folder)
        deb = test_install.build_package(folder)
        run("dpkg-deb", "-x", deb, os.path.join(folder, "root"))
        cls.command = [*EMULATOR, os.path.join(folder, "root/usr/bin/espelho")]

    def type_into(self, app, box, text):
        app.click(*BOX[box])
        app.keys("ctrl+a")
        app.type(text)
        app.keys("Tab")

    def test_link_dial_and_typing_give_the_desktops_results_and_diagram(self):
        # A teacher's link: d at half its default, a frequency the dial cannot take.
        app = self.start(command=[*self.command, "https://escola.example/espelho/?d=7,5&f=abc"],
                         timeout=300)
        self.assertEqual(app.size(), (617, 416))
        result = lambda: app.select_text(*RESULT_SPAN, RESULT_ROW)
        self.assertEqual(result(), "dS = 0 cm")
        wait_for_spots(app.frame, [205])

        app.click(*BOX["H"])
        app.keys("Tab", "End")  # the dial at its top, 1080 Hz
        self.assertEqual(result(), "dS = 0.339292 cm")
        wait_for_spots(app.frame, [205, 224])

        self.type_into(app, "R", "9.8")  # R + H = 10 m, twice the default
        self.assertEqual(result(), "dS = 0.678584 cm")
        wait_for_spots(app.frame, [205, 244])
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), "espelho: f deve ser um número inteiro entre 0 e 1080"
                                        " hertz; recebido: abc\n")

        # Lab mode: no dS in the window, the eyepiece beside it.
        app = self.start(command=[*self.command, "ocular=1&f=720"], title="Widget", timeout=300)
        self.assertEqual(result(), "dS = ? cm")
        wait_for(lambda: self.session.find_window(
            lambda window: window.get_wm_name() == "Ocular micrométrica"), what="the eyepiece")
        self.assertEqual(app.close(), 0)


if __name__ == "__main__":
    unittest.main()
