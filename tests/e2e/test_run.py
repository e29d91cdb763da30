"""./run, the README's command that builds espelho and starts it, as on a desktop."""

import os
import subprocess
import unittest

from window import BOX, EspelhoTestCase
from xsession import without_display

RUN = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "run"))
# ./run builds espelho before it starts it: minutes on two cores the first time.
BUILD_TIME = 900


class RunTest(EspelhoTestCase):
    def test_x11_desktop_without_wayland_shows_the_window(self):
        # An X11 session has DISPLAY and no WAYLAND_DISPLAY (the session's environment).
        app = self.start(command=[RUN], timeout=BUILD_TIME)
        self.assertEqual(app.copy_from(*BOX["d"]), "15.000")
        self.close(app)

    def test_without_a_display_says_how_to_run_it(self):
        run = subprocess.run([RUN], env=without_display(), capture_output=True, text=True,
                             timeout=BUILD_TIME)
        self.assertEqual(run.returncode, 1)
        self.assertIn("xvfb-run -a ./run", run.stderr)


if __name__ == "__main__":
    unittest.main()
