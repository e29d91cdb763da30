# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The lab notebook's windows under test: its file, its window, and a test case that starts
espelho beside it."""

import json
import os
import time

from Xlib import Xatom

from window import EspelhoTestCase
from xsession import wait_for

NOTEBOOK_TITLE = "Caderno de medidas"
EYEPIECE_TITLE = "Ocular micrométrica"
HEADER = "Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tdS (cm)"


class NotebookTestCase(EspelhoTestCase):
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

    @staticmethod
    def is_of(app, window):
        pid = window.get_full_property(app.d.intern_atom("_NET_WM_PID"), 0)
        return bool(pid) and pid.value[0] == app.process.pid

    def window_titled(self, app, title):
        """A window of app's, shown, with this title."""
        def ours(window):
            return (self.is_of(app, window) and window.get_wm_name() == title
                    and window.get_attributes().map_state == 2)
        return wait_for(lambda: self.session.find_window(ours), what=f"the window {title!r}")

    def notebook_window(self, app):
        return self.window_titled(app, NOTEBOOK_TITLE)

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
