# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The lab notebook in real windows: readings recorded from the keyboard, its window's table
on the clipboard, and the notebook kept through a restart, a kill, a damaged file and two
windows of espelho at once."""

import glob
import json
import os
import re
import shutil
import signal
import tempfile

from Xlib import X, Xatom, error

import readme
from notebook import EYEPIECE_TITLE, HEADER, NotebookTestCase
from window import DIAGRAM, DIAL, RESULT
from xsession import wait_for


class NotebookTest(NotebookTestCase):
    def test_reading_recorded_from_the_keyboard_is_in_the_table_after_a_restart(self):
        app = self.start("f=720")
        app.keys("ctrl+Return")
        self.wait_for_stored([(1, 720, 0.452389)])
        app.keys("ctrl+shift+Return")
        # The notebook's window takes the focus before the keys are let go, and xdotool lets
        # them go there through another way, which leaves them down for the X server.
        self.session.xdotool("keyup", "Return", "shift", "ctrl")
        self.assertEqual(self.table(app), f"{HEADER}\n1\t3,000\t15,000\t4,800\t0,200\t720\t0,452389\n")
        self.close(app)

        again = self.start("f=1080", "--caderno")
        self.activate_beside_notebook(again)
        again.keys("ctrl+Return")
        self.wait_for_stored([(1, 720, 0.452389), (2, 1080, 0.678584)])
        self.assertEqual(self.table(again).splitlines()[1:],
                         ["1\t3,000\t15,000\t4,800\t0,200\t720\t0,452389",
                          "2\t3,000\t15,000\t4,800\t0,200\t1080\t0,678584"])
        self.close(again)

    def test_the_windows_context_menu_records_and_opens_the_notebook(self):
        app = self.start("f=720")
        for entries, done in ((1, lambda: self.wait_for_stored([(1, 720, 0.452389)])),
                              (2, lambda: self.notebook_window(app))):
            with self.subTest(entries=entries):
                # On the diagram, as a student finds it; its entries, from the first down.
                self.session.xdotool("mousemove", "--window", app.window.id, DIAGRAM[0] + 200,
                                     DIAGRAM[1] + 200, "click", 3)
                menu = wait_for(lambda: self.session.find_window(
                    lambda window: window.get_attributes().override_redirect
                    and window.get_attributes().map_state == X.IsViewable
                    and self.is_of(app, window)), what="the context menu")
                self.session.xdotool("key", "--delay", 50, *["Down"] * entries, "Return")
                done()

                def closed():
                    try:
                        return menu.get_attributes().map_state != X.IsViewable
                    except error.BadWindow:  # Qt drops a menu's window as it closes
                        return True
                wait_for(closed, what="the menu to close")
        self.close(app)

    def test_the_readmes_keys_and_file_are_the_notebooks(self):
        # As a reader of the README takes them: the keys as written, the file in a home.
        text = " ".join(open(readme.README, encoding="utf-8").read().split())
        record = re.search(r"(Ctrl\+\w+) records the inputs and dS", text)[1]
        opening = re.search(r"the window's context menu or (Ctrl\+Shift\+\w+)\)", text)[1]
        kept = re.search(r"in `(~/[^`]+)`, the one file espelho writes", text)[1]
        home = tempfile.mkdtemp(prefix="espelho-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        app = self.start("f=720", HOME=home, XDG_DATA_HOME="")  # where a desktop sets none
        keys = {key: key.lower().replace("enter", "Return") for key in (record, opening)}
        app.keys(keys[record])
        stored = os.path.join(home, kept[2:])
        wait_for(lambda: os.path.exists(stored), what=kept)
        with open(stored, encoding="utf-8") as file:
            self.assertEqual([(r["n"], r["f"]) for r in json.load(file)["medidas"]], [(1, 720)])
        app.keys(keys[opening])
        self.session.xdotool("keyup", "Return", "shift", "ctrl")
        self.notebook_window(app)
        self.close(app)

    def test_the_manuals_limit_of_readings_is_the_notebooks(self):
        with open(os.path.join(readme.ROOT, "packaging", "espelho.1"), encoding="utf-8") as page:
            limit = int(re.search(r"up to (\d+) readings", " ".join(page.read().split()))[1])
        self.start_session()
        os.makedirs(os.path.dirname(self.stored_file()))
        for kept, taken in ((limit - 1, True), (limit, False)):
            with self.subTest(kept=kept):
                with open(self.stored_file(), "w", encoding="utf-8") as file:
                    json.dump({"medidas": [{"n": n, "vluz": 3, "d": 15, "R": 4.8, "H": 0.2,
                                            "f": 720, "dS": 0.452389}
                                           for n in range(1, kept + 1)]}, file)
                app = self.start("f=720")
                app.keys("ctrl+Return")
                if taken:
                    wait_for(lambda: len(self.stored()) == limit, timeout=30,
                             what=f"reading {limit} kept")
                else:
                    # Once the notebook that the next keys open is there, the key before them
                    # has been taken, and refused.
                    app.keys("ctrl+shift+Return")
                    self.session.xdotool("keyup", "Return", "shift", "ctrl")
                    self.notebook_window(app)
                    self.assertEqual(len(self.stored()), limit)
                self.close(app)

    def test_killed_while_recording_keeps_every_reading_it_recorded(self):
        app = self.start("f=72")
        for _ in range(5):
            app.keys("ctrl+Return")
        self.wait_for_stored([(n, 72, 0.0452389) for n in range(1, 6)])
        app.process.send_signal(signal.SIGKILL)
        app.process.wait()
        again = self.start("f=360")
        again.keys("ctrl+Return")
        self.wait_for_stored([(n, 72, 0.0452389) for n in range(1, 6)] + [(6, 360, 0.226195)])
        self.close(again)

    def test_damaged_file_is_kept_aside_and_the_student_goes_on(self):
        self.start_session()
        os.makedirs(os.path.dirname(self.stored_file()))
        damaged = b'{"medidas":[{"n":1,"vluz":3,"d":15,"R":4.8,"H":0.2,"f":72'
        with open(self.stored_file(), "wb") as file:
            file.write(damaged)
        app = self.start("f=720", "--caderno")
        self.assertIn("espelho: O caderno salvo não pôde ser lido, e um caderno vazio foi aberto."
                      " O que estava salvo foi guardado: ", app.errors())
        aside = glob.glob(os.path.join(self.session.data_home, "espelho", "caderno-ilegível-*.json"))
        self.assertEqual(len(aside), 1, aside)
        self.assertIn(aside[0], app.errors())
        self.activate_beside_notebook(app)
        app.keys("ctrl+Return")
        self.wait_for_stored([(1, 720, 0.452389)])
        self.assertEqual(self.table(app), f"{HEADER}\n1\t3,000\t15,000\t4,800\t0,200\t720\t0,452389\n")
        with open(aside[0], "rb") as file:
            self.assertEqual(file.read(), damaged)
        app.process.send_signal(signal.SIGKILL)
        app.process.wait()

    def test_two_windows_keep_each_others_readings(self):
        one = self.start("f=72", "--caderno")
        self.notebook_window(one)
        other = self.start("f=360")
        expected = [(1, 72, 0.0452389), (2, 360, 0.226195), (3, 72, 0.0452389)]
        for count, app in enumerate((one, other, one), start=1):
            self.activate(app.window)
            app.keys("ctrl+Return")
            self.wait_for_stored(expected[:count])
        # The first window's table shows the other's reading too.
        self.assertEqual([row.split("\t")[5] for row in self.table(one).splitlines()[1:]],
                         ["72", "360", "72"])
        self.close(other)
        self.close(one)


def frame(session, window):
    """A window's place on the screen with the window manager's frame: x, y, right, bottom."""
    d = session.display
    at = window.translate_coords(d.screen().root, 0, 0)
    x, y = -at.x, -at.y
    geometry = window.get_geometry()
    extents = window.get_full_property(d.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
    return (x - left, y - top, x + geometry.width + right, y + geometry.height + bottom)


def on_screen(session, window, area):
    """Where an area of a window's (x, y, width, height) is on the screen."""
    at = window.translate_coords(session.display.screen().root, area[0], area[1])
    return (-at.x, -at.y, -at.x + area[2], -at.y + area[3])


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class PlacementTestCase(NotebookTestCase):
    """Where the notebook's window opens beside the main window, which the window manager
    puts in the middle of the screen."""

    def placed(self, app):
        """The notebook's frame, once both windows are checked to be whole on the screen."""
        notebook = self.notebook_window(app)
        width, height = self.screen
        for window in (app.window, notebook):
            left, top, right, bottom = frame(self.session, window)
            self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                            f"{window.get_wm_name()} at {left, top, right, bottom}")
        return frame(self.session, notebook)


class NotebookPlacementTest(PlacementTestCase):
    def test_beside_the_window_where_the_screen_has_room(self):
        app = self.start("--caderno")
        notebook = self.placed(app)
        self.assertFalse(overlap(notebook, frame(self.session, app.window)),
                         f"notebook at {notebook}, the window at {frame(self.session, app.window)}")
        self.close(app)


class SmallScreenNotebookPlacementTest(PlacementTestCase):
    # Too narrow for both windows side by side.
    screen = (1024, 768)

    def test_clear_of_the_dial_and_the_result_where_the_screen_has_no_room(self):
        # Opened once the window has been painted: over the diagram, the notebook would
        # hide the first paint from the test.
        app = self.start()
        app.keys("ctrl+shift+Return")
        self.session.xdotool("keyup", "Return", "shift", "ctrl")
        notebook = self.placed(app)
        for name, area in (("the dial", DIAL), ("the result", RESULT)):
            where = on_screen(self.session, app.window, area)
            self.assertFalse(overlap(notebook, where), f"notebook at {notebook}, {name} at {where}")
        self.close(app)


class LowScreenEyepiecePlacementTest(PlacementTestCase):
    # A wide, low screen: the notebook beside the window, no room below it for the eyepiece.
    screen = (1366, 600)

    def test_the_window_stays_below_the_screens_top_and_the_notebook_with_it(self):
        app = self.start("ocular=1&f=720", "--caderno")
        notebook = self.placed(app)  # both whole on the screen
        main = frame(self.session, app.window)
        eyepiece = frame(self.session, self.window_titled(app, EYEPIECE_TITLE))
        width, height = self.screen
        self.assertGreaterEqual(main[1], 0, f"the window at {main}")
        self.assertTrue(eyepiece[0] >= 0 and eyepiece[1] >= 0 and eyepiece[2] <= width
                        and eyepiece[3] <= height, f"the eyepiece at {eyepiece}")
        result = on_screen(self.session, app.window, RESULT)
        self.assertFalse(overlap(notebook, result), f"notebook at {notebook}, the result at {result}")
        self.close(app)


class EyepiecePlacementTest(PlacementTestCase):
    def test_below_the_window_as_wide_and_clear_of_the_result(self):
        # A school computer's 1366 × 768: the window moves up to make room below it.
        app = self.start("ocular=1&f=720", "--caderno")
        self.placed(app)
        eyepiece = frame(self.session, self.window_titled(app, EYEPIECE_TITLE))
        main = frame(self.session, app.window)
        width, height = self.screen
        self.assertTrue(eyepiece[0] >= 0 and eyepiece[1] >= 0 and eyepiece[2] <= width
                        and eyepiece[3] <= height, f"the eyepiece at {eyepiece}")
        # Below the window, no wider: what is beside the window stays clear of it too.
        self.assertEqual((eyepiece[0], eyepiece[2]), (main[0], main[2]), f"the window at {main}")
        self.assertGreaterEqual(eyepiece[1], main[3] - 1, f"the eyepiece at {eyepiece}")
        result = on_screen(self.session, app.window, RESULT)
        self.assertFalse(overlap(eyepiece, result), f"the eyepiece at {eyepiece}, the result at {result}")
        self.close(app)
