# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""tools/build-arm, tools/build-windows and tools/build-web run again in a folder that an
earlier run configured with other arguments, or for another architecture, with stand-ins
for CMake, CPack and Qt: each configures anew, as the tree and its arguments say now, and
the package folder holds what this run packed alone; and each of them, ./run and bench/run
builds on as many cores as CMAKE_BUILD_PARALLEL_LEVEL says."""

import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Configuring records its arguments in the build folder, as CMake's cache keeps them: a
# configure without --fresh keeps the earlier ones, as a configured folder's cache does.
# Building records its jobs, as --parallel or else CMAKE_BUILD_PARALLEL_LEVEL gives them,
# and the level that the build's own steps see.
CMAKE = textwrap.dedent("""\
    #!/usr/bin/env bash
    set -eu
    if [[ $1 == --build ]]; then
        jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
        [[ ${3:-} == --parallel ]] && jobs=$4
        echo "jobs=$jobs steps=${CMAKE_BUILD_PARALLEL_LEVEL:-}" >"$2/built"
        mkdir -p "$2/site"
        exit 0
    fi
    args=("$@")
    for ((i = 0; i < $#; i++)); do [[ ${args[i]} == -B ]] && build=${args[i + 1]}; done
    mkdir -p "$build"
    if [[ " $* " == *" --fresh "* || ! -e $build/configured ]]; then
        echo "$*" >"$build/configured"
    fi
    """)
# Packs what the folder was configured for: a Debian package of its architecture, or the
# Windows installer and zip.
CPACK = textwrap.dedent("""\
    #!/usr/bin/env bash
    set -eu
    build=$(dirname "$2")
    mkdir -p "$4/_CPack_Packages"
    case $(cat "$build/configured") in
    *aarch64*) touch "$4/espelho_1.0.0_arm64.deb" ;;
    *gnueabihf*) touch "$4/espelho_1.0.0_armhf.deb" ;;
    *) touch "$4/espelho-1.0.0-win64.exe" "$4/espelho-1.0.0-win64.zip" ;;
    esac
    """)


class BuildFolderTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="espelho-build-folders-")
        self.addCleanup(shutil.rmtree, self.tree)
        for name in ["tools/build-arm", "tools/build-windows", "tools/build-web", "run",
                     "bench/run"]:
            os.makedirs(os.path.dirname(os.path.join(self.tree, name)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, name), os.path.join(self.tree, name))
        qt = os.path.join(self.tree, "qt")
        for name, text in {"bin/cmake": CMAKE, "qt/bin/qt-cmake": CMAKE, "bin/cpack": CPACK,
                           "tools/install-deps": "#!/bin/sh\n",
                           "tools/build-qt-windows": f"#!/bin/sh\necho {qt}\n",
                           "tools/build-qt-web": f"#!/bin/sh\necho {qt}\n",
                           # What ./run and bench/run start once built.
                           "build/espelho": "#!/bin/sh\n", "bench/measure.py": "#!/bin/sh\n"}.items():
            path = os.path.join(self.tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as file:
                file.write(text)
            os.chmod(path, 0o755)

    def build(self, *command, **env):
        # The parallel level of this run alone, not of the one that runs the tests.
        env = dict({name: value for name, value in os.environ.items()
                    if name != "CMAKE_BUILD_PARALLEL_LEVEL"},
                   PATH=f"{self.tree}/bin:{os.environ['PATH']}", **env)
        run = subprocess.run(command, cwd=self.tree, capture_output=True, text=True, timeout=60,
                             env=env)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout

    def configured(self, folder):
        with open(os.path.join(self.tree, folder, "configured")) as configured:
            return configured.read()

    def packages(self, folder):
        return sorted(os.listdir(os.path.join(self.tree, folder, "package")))

    def test_arm_folder_built_for_another_architecture_holds_this_ones_package(self):
        # The folder as an arm64 build with warnings as errors left it.
        os.makedirs(os.path.join(self.tree, "build-armhf", "package"))
        with open(os.path.join(self.tree, "build-armhf", "configured"), "w") as configured:
            configured.write("-DCMAKE_TOOLCHAIN_FILE=packaging/arm/aarch64-linux-gnu.cmake"
                             " -DESPELHO_WERROR=ON")
        stale = os.path.join(self.tree, "build-armhf", "package", "espelho_1.0.0_arm64.deb")
        open(stale, "w").close()

        said = self.build("tools/build-arm", "armhf")
        self.assertIn("arm-linux-gnueabihf.cmake", self.configured("build-armhf"))
        self.assertNotIn("ESPELHO_WERROR", self.configured("build-armhf"))
        self.assertEqual(self.packages("build-armhf"), ["espelho_1.0.0_armhf.deb"])
        self.assertNotIn("arm64", said)

    def test_windows_and_web_folders_take_this_runs_arguments(self):
        for script, folder in [("tools/build-windows", "build-windows"),
                               ("tools/build-web", "build-web")]:
            with self.subTest(script):
                self.build(script, "-DESPELHO_WERROR=ON")
                self.assertIn("-DESPELHO_WERROR=ON", self.configured(folder))
                self.build(script)
                self.assertNotIn("ESPELHO_WERROR", self.configured(folder))
        self.assertEqual(self.packages("build-windows"),
                         ["espelho-1.0.0-win64.exe", "espelho-1.0.0-win64.zip"])

    def test_builds_run_on_the_cores_they_are_given(self):
        cores = str(len(os.sched_getaffinity(0)))  # nproc's count
        for script, folder in [(("tools/build-arm", "arm64"), "build-arm64"),
                               (("tools/build-windows",), "build-windows"),
                               (("tools/build-web",), "build-web"),
                               (("./run", "--version"), "build"),
                               (("bench/run",), "build-bench")]:
            for given, jobs in [({"CMAKE_BUILD_PARALLEL_LEVEL": "2"}, "2"), ({}, cores)]:
                with self.subTest(script=script[0], given=given):
                    self.build(*script, **given)
                    with open(os.path.join(self.tree, folder, "built")) as built:
                        ran = dict(item.split("=") for item in built.read().split())
                    self.assertEqual(ran["jobs"], jobs)
                    # The site's compression, a step of the web build, takes as many.
                    if folder == "build-web":
                        self.assertEqual(ran["steps"], jobs)


if __name__ == "__main__":
    unittest.main()
