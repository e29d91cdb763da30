# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The lab notebook in real windows: readings recorded from the keyboard, its window's table
on the clipboard, and the notebook kept through a restart, a kill, a damaged file and two
windows of espelho at once."""

import glob
import json
import os
import signal
import time

from Xlib import Xatom

from window import EspelhoTestCase
from xsession import wait_for

NOTEBOOK_TITLE = "Caderno de medidas"
HEADER = "Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tdS (cm)"


class NotebookTest(EspelhoTestCase):
    # A school computer's screen, on which the notebook's window fits beside the main one.
    screen = (1366, 768)

    def start(self, *args, **env):
        return super().start(*args, title="Widget", **env)

    def stored_file(self):
        return os.path.join(self.session.data_home, "espelho", "caderno.json")

    def stored(self):
        """The readings the notebook's file holds, as (number, f, dS)."""
        with open(self.stored_file(), encoding="utf-8") as file:
            return [(r["n"], r["f"], r["dS"]) for r in json.load(file)["medidas"]]

    def wait_for_stored(self, expected):
        def now():
            try:
                return self.stored()
            except (OSError, ValueError):
                return None
        try:
            wait_for(lambda: now() == expected, timeout=30, what="the notebook's file")
        except AssertionError:
            raise AssertionError(f"stored {now()}, expected {expected}") from None

    def notebook_window(self, app):
        def ours(window):
            pid = window.get_full_property(app.d.intern_atom("_NET_WM_PID"), 0)
            return (pid and pid.value[0] == app.process.pid
                    and window.get_wm_name() == NOTEBOOK_TITLE
                    and window.get_attributes().map_state == 2)
        return wait_for(lambda: self.session.find_window(ours), what="the notebook's window")

    def activate(self, window):
        """Gives window the focus, and waits until it keeps it: the notebook's window, which
        --caderno opens after the main one, asks for the focus as it is shown."""
        d = self.session.display
        atom = d.intern_atom("_NET_ACTIVE_WINDOW")

        def active():
            self.session.xdotool("windowactivate", "--sync", window.id)
            time.sleep(0.3)
            prop = d.screen().root.get_full_property(atom, Xatom.WINDOW)
            return prop is not None and prop.value[0] == window.id
        wait_for(active, what="the window to keep the focus")

    def activate_beside_notebook(self, app):
        self.notebook_window(app)
        self.activate(app.window)

    def table(self, app):
        """The notebook window's table as its Copy button puts it on the clipboard."""
        window = self.notebook_window(app)
        self.activate(window)
        return self.session.new_selection(
            "clipboard", lambda: self.session.xdotool("key", "--window", window.id, "alt+c"))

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
