# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The Qt caches for Windows and for WebAssembly: tools/build-qt-windows and tools/build-qt-web
themselves, in a copy of the tools they need, with stand-ins for Debian's source, the cross
compilers and the half-hour builds. A stand-in stops the run at a chosen step, failing or
killed with everything it started, as a power cut or CI's time limit would."""

import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT_FILES = ["tools/build-qt-windows", "tools/build-qt-web", "tools/qt-from-debian-source",
                "packaging/windows/mingw-w64-x86_64.cmake", "tools/apt-get-waiting"]
TOOLCHAIN = SCRIPT_FILES[3]

# What every stand-in can do: log a step, and stop there when STANDIN_STOP names it, with
# "fail" (an error status) or "kill" (the run's whole process group killed).
STANDIN = """\
#!/usr/bin/env bash
set -eu
step() { echo "$1" >>"$STANDIN_LOG"; }
stop_at() {
    case ${STANDIN_STOP:-} in
    "$1:fail") exit 1 ;;
    "$1:kill") kill -KILL 0 ;;
    esac
}
"""

STANDINS = {
    # Debian's Qt for this machine with, as multiarch installs it, an ARM one beside it: the
    # bare package name names both.
    "dpkg-query": textwrap.dedent("""\
        version=${STANDIN_QT_VERSION:-6.4.2+dfsg-10}
        case ${*: -1} in
        qt6-base-dev) printf '%s%s' "$version" "$version" ;;
        "qt6-base-dev:$(dpkg --print-architecture)") printf '%s' "$version" ;;
        *) exit 1 ;;
        esac
        """),
    "x86_64-w64-mingw32-g++-posix": 'echo "${STANDIN_COMPILER:-12}"\n',
    # Emscripten says its version first, and more after it.
    "emcc": textwrap.dedent("""\
        echo "emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) ${STANDIN_COMPILER:-3.1.6}"
        echo "This is free and open source software under the MIT license."
        """),
    # The fonts cut down: a copy stands in.
    "pyftsubset": textwrap.dedent("""\
        if [[ -n ${STANDIN_FONT_ERROR:-} ]]; then echo "$STANDIN_FONT_ERROR" >&2; exit 1; fi
        for a; do case $a in --output-file=*) cp "$1" "${a#*=}" ;; esac; done
        """),
    # Debian's source: the two tarballs the test made.
    "apt-get": 'step fetch\nstop_at fetch\ncp "$STANDIN_SOURCE"/* .\n',
    # Qt's configure, build and install, each leaving what the real one leaves.
    "cmake": textwrap.dedent("""\
        case $1 in
        -S) build=$4
            if [[ -n ${STANDIN_KEEP_SOURCE:-} ]]; then cp -r "$2" "$STANDIN_KEEP_SOURCE"; fi
            mkdir -p "$build"
            printf '%s\\n' "$@" | sed -n 's/^-DCMAKE_INSTALL_PREFIX=//p' >"$build/prefix"
            step configure ;;
        --build) build=$2
            step build
            touch "$build/Qt6Core.dll" ;;
        --install) build=$2 prefix=$(cat "$2/prefix")
            step install
            # Half of the files, then the rest.
            mkdir -p "$prefix/bin" "$prefix/lib/cmake/Qt6"
            cp "$build/Qt6Core.dll" "$prefix/bin/"
            stop_at install-halfway
            touch "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ;;
        esac
        stop_at "$(tail -1 "$STANDIN_LOG")"
        """),
}

# One of Debian's fixes of Qt's code, which the script applies.
UPSTREAM_FIX = """\
--- a/CMakeLists.txt
+++ b/CMakeLists.txt
@@ -1 +1,2 @@
 project(QtBase)
+# fixed
"""


# The lines of Qt's source that the web's Qt changes, as Qt 6.4 has them.
QT_WEB_SOURCE = {
    "src/3rdparty/wasm/DejaVuSans.ttf": "font\n",
    "src/plugins/platforms/wasm/CMakeLists.txt": textwrap.dedent("""\
        set(wasmfonts_resource_files
            "${QtBase_SOURCE_DIR}/src/3rdparty/wasm/Vera.ttf"
            "${QtBase_SOURCE_DIR}/src/3rdparty/wasm/DejaVuSans.ttf"
            "${QtBase_SOURCE_DIR}/src/3rdparty/wasm/DejaVuSansMono.ttf"
        )
        """),
    "src/plugins/platforms/wasm/qwasmfontdatabase.cpp": textwrap.dedent("""\
            const QString fontFileNames[] = {
                QStringLiteral(":/fonts/DejaVuSansMono.ttf"),
                QStringLiteral(":/fonts/Vera.ttf"),
                QStringLiteral(":/fonts/DejaVuSans.ttf"),
            };
            static const QString wasmFallbackFonts[] = { "Bitstream Vera Sans", "DejaVu Sans" };
            return QFont("Bitstream Vera Sans"_L1);
        """),
    "src/widgets/CMakeLists.txt": textwrap.dedent("""\
        set(qstyle_resource_files
            "styles/images/cdr-16.png"
            "styles/images/fusion_groupbox.png"
        )
        """),
    "cmake/QtCompilerOptimization.cmake": '    set(QT_CFLAGS_OPTIMIZE_SIZE "-Os")\n',
    "src/widgets/styles/qcommonstyle_p.h": '#include "qstyleoption.h"\n',
    "src/widgets/dialogs/qfilesystemmodel.h": "#include <QtGui/QFileSystemModel>\n",
    "src/widgets/compat/removed_api.cpp": textwrap.dedent("""\
        #include "qtoolbar.h"
        #include "qmenubar.h"
        // #include <qotherheader.h>
        """),
}


class QtCacheTest(unittest.TestCase):
    """Qt for Windows."""

    script = "tools/build-qt-windows"
    platform = "win64"

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="espelho-qt-cache-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.tree = os.path.join(self.folder, "tree")
        for name in SCRIPT_FILES:
            os.makedirs(os.path.dirname(os.path.join(self.tree, name)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, name), os.path.join(self.tree, name))
        self.cache = os.path.join(self.folder, "cache")
        self.log = os.path.join(self.folder, "steps")

        bin_dir = self._folder("bin")
        for name, body in STANDINS.items():
            path = os.path.join(bin_dir, name)
            with open(path, "w") as file:
                file.write(STANDIN + body)
            os.chmod(path, 0o755)

        source = self._folder("source")
        self.source = {"CMakeLists.txt": "project(QtBase)\n", **QT_WEB_SOURCE}
        self._pack_qt_source()
        self._tarball(os.path.join(source, "qt6-base_6.4.2+dfsg-10.debian.tar.xz"),
                      {"debian/patches/series": "upstream/fix.diff\n",
                       "debian/patches/upstream/fix.diff": UPSTREAM_FIX})

        # apt's sources already name Debian's source packages; apt-config reads them here.
        etc = self._folder("etc")
        os.makedirs(os.path.join(etc, "apt.conf.d"))
        os.makedirs(os.path.join(etc, "sources.list.d"))
        with open(os.path.join(etc, "sources.list"), "w") as file:
            file.write("deb-src http://deb.debian.org/debian bookworm main\n")
        apt_config = os.path.join(self.folder, "apt.conf")
        with open(apt_config, "w") as file:
            file.write(f'Dir::Etc "{etc}";\n')

        self.env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}",
                        ESPELHO_CACHE=self.cache, APT_CONFIG=apt_config,
                        STANDIN_LOG=self.log, STANDIN_SOURCE=source)

    def _folder(self, name):
        path = os.path.join(self.folder, name)
        os.makedirs(path)
        return path

    def _pack_qt_source(self):
        """Debian's tarball of Qt's source, with the files in self.source."""
        self._tarball(os.path.join(self.folder, "source", "qt6-base_6.4.2+dfsg.orig.tar.xz"),
                      {f"qtbase-everywhere-src-6.4.2/{name}": text
                       for name, text in self.source.items()})

    def _tarball(self, path, files):
        staging = tempfile.mkdtemp(dir=self.folder)
        for name, text in files.items():
            os.makedirs(os.path.join(staging, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(staging, name), "w") as file:
                file.write(text)
        with tarfile.open(path, "w:xz") as tar:
            for top in os.listdir(staging):
                tar.add(os.path.join(staging, top), top)

    def build(self, **env):
        """One run of the script: its exit status, the Qt it printed and the steps it ran."""
        if os.path.exists(self.log):
            os.remove(self.log)
        run = subprocess.run([os.path.join(self.tree, self.script)],
                             env=dict(self.env, **env), capture_output=True, text=True,
                             timeout=120, start_new_session=True)
        self.said = run.stderr
        steps = []
        if os.path.exists(self.log):
            with open(self.log) as log:
                steps = log.read().split()
        return run.returncode, run.stdout.strip(), steps

    def assertBuiltInFull(self, prefix):
        self.assertTrue(os.path.isfile(os.path.join(prefix, "bin/Qt6Core.dll")))
        self.assertTrue(os.path.isfile(os.path.join(prefix, "lib/cmake/Qt6/Qt6Config.cmake")))

    def test_complete_build_is_taken_from_the_cache(self):
        status, prefix, steps = self.build()
        self.assertEqual(status, 0)
        self.assertEqual(steps, ["fetch", "configure", "build", "install"])
        self.assertTrue(prefix.startswith(f"{self.cache}/qt-6.4.2+dfsg-10-{self.platform}-"), prefix)
        self.assertBuiltInFull(prefix)

        self.assertEqual(self.build(), (0, prefix, []))

    def test_interrupted_build_is_never_taken_as_complete(self):
        for stop in ["fetch:fail", "fetch:kill", "configure:fail", "configure:kill",
                     "build:fail", "build:kill", "install-halfway:kill", "install:fail",
                     "install:kill"]:
            with self.subTest(stop=stop):
                shutil.rmtree(self.cache, ignore_errors=True)
                status, _, steps = self.build(STANDIN_STOP=stop)
                self.assertNotEqual(status, 0)
                self.assertTrue(stop.startswith(steps[-1]), steps)

                status, prefix, steps = self.build()
                self.assertEqual(status, 0)
                self.assertEqual(steps, ["fetch", "configure", "build", "install"])
                self.assertBuiltInFull(prefix)
                self.assertEqual(self.build(), (0, prefix, []))

    def changes(self):
        """What Qt is built with, each with the edit and the environment that change it."""
        def edit_toolchain():
            with open(os.path.join(self.tree, TOOLCHAIN), "a") as file:
                file.write("set(CMAKE_CXX_FLAGS_INIT -O1)\n")

        return {
            "the toolchain file": (edit_toolchain, {}),
            "the compiler": (lambda: None, {"STANDIN_COMPILER": "13"}),
            "Debian's Qt": (lambda: None, {"STANDIN_QT_VERSION": "6.4.2+dfsg-11"}),
        }

    def test_change_of_what_qt_is_built_with_gives_a_new_build(self):
        for change, (edit, env) in self.changes().items():
            with self.subTest(change=change):
                shutil.rmtree(self.cache, ignore_errors=True)
                _, before, _ = self.build()
                edit()
                status, after, steps = self.build(**env)
                self.assertEqual(status, 0)
                self.assertNotEqual(after, before)
                self.assertEqual(steps, ["fetch", "configure", "build", "install"])
                self.assertBuiltInFull(after)



@unittest.skipUnless(os.path.exists("/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake"),
                     "Debian's emscripten is not installed: tools/build-web installs it")
class WebQtCacheTest(QtCacheTest):
    """Qt for WebAssembly, whose toolchain is Debian's Emscripten's own."""

    script = "tools/build-qt-web"
    platform = "wasm"

    def changes(self):
        changes = super().changes()
        del changes["the toolchain file"]
        changes["Emscripten"] = changes.pop("the compiler")
        return changes

    def test_web_source_is_changed_as_the_window_needs(self):
        source = os.path.join(self.folder, "qt-source")
        # The source, as the script left it, is kept where Qt's configure stops.
        status, _, _ = self.build(STANDIN_STOP="configure:fail", STANDIN_KEEP_SOURCE=source)
        self.assertNotEqual(status, 0)
        with open(os.path.join(source, "src/plugins/platforms/wasm/CMakeLists.txt")) as file:
            self.assertEqual(re.findall(r"wasm/(\w+)\.ttf", file.read()), ["DejaVuSans"])
        with open(os.path.join(source, "src/plugins/platforms/wasm/qwasmfontdatabase.cpp")) as file:
            fonts = file.read()
        self.assertNotIn("Vera", fonts)
        self.assertNotIn("Mono", fonts)
        self.assertIn('QFont("DejaVu Sans"_L1)', fonts)
        with open(os.path.join(source, "src/widgets/CMakeLists.txt")) as file:
            self.assertEqual(re.findall(r"images/(\S+)\.png", file.read()), ["fusion_groupbox"])
        with open(os.path.join(source, "cmake/QtCompilerOptimization.cmake")) as file:
            self.assertIn('"-Oz"', file.read())

    def test_source_not_as_expected_stops_the_build_saying_why(self):
        self.source["cmake/QtCompilerOptimization.cmake"] = 'set(QT_CFLAGS_OPTIMIZE_SIZE "-O2")\n'
        self._pack_qt_source()
        status, _, steps = self.build()
        self.assertNotEqual(status, 0)
        self.assertEqual(steps, ["fetch"])
        self.assertIn("cmake/QtCompilerOptimization.cmake is not what tools/build-qt-web expects",
                      self.said)

    def test_font_that_cannot_be_cut_down_stops_the_build_saying_why(self):
        error = "fontTools.ttLib.TTLibError: Not a TrueType or OpenType font"
        status, _, steps = self.build(STANDIN_FONT_ERROR=error)
        self.assertNotEqual(status, 0)
        self.assertEqual(steps, ["fetch"])
        self.assertIn(error, self.said)


if __name__ == "__main__":
    unittest.main()
