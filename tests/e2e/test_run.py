# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""./run, the README's command that builds espelho and starts it, as on a desktop."""

import os
import subprocess
import unittest

from wayland import APP_ID, WaylandClient, start_weston
from window import BOX, DIAL, EspelhoTestCase
from xsession import without_display

RUN = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "run"))
# ./run builds espelho before it starts it: minutes on two cores the first time.
BUILD_TIME = 900


class RunTest(EspelhoTestCase):
    def test_x11_desktop_without_wayland_shows_the_window(self):
        # An X11 session has DISPLAY and no WAYLAND_DISPLAY (the session's environment).
        app = self.start(command=[RUN], timeout=BUILD_TIME)
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        dial = app.frame().region(*DIAL)
        self.close(app)

        # Qt's options reach espelho: another style draws another dial.
        styled = self.start(command=[RUN, "-style", "windows"], timeout=BUILD_TIME)
        changed = sum(a != b for a, b in zip(styled.frame().region(*DIAL), dial))
        self.assertGreater(changed, 0, "the dial is drawn as without the option")
        self.close(styled)

    def test_wayland_desktop_without_x11_shows_a_native_window(self):
        # A Wayland session names its display and its type, and has no X display: Qt takes
        # its Wayland platform by itself.
        app = WaylandClient(self, start_weston(self), [RUN], XDG_SESSION_TYPE="wayland")
        self.assertEqual(app.app_ids(timeout=BUILD_TIME), [APP_ID])
        app.close(app.diagram())

    def test_without_a_display_says_how_to_run_it(self):
        run = subprocess.run([RUN], env=without_display(), capture_output=True, text=True,
                             timeout=BUILD_TIME)
        self.assertEqual(run.returncode, 1)
        self.assertIn("xvfb-run -a ./run", run.stderr)


if __name__ == "__main__":
    unittest.main()
