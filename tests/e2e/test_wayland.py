# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho as a native Wayland client: weston, nested in an X server by its X11 backend (which
gives it a keyboard and a pointer), and espelho on Qt's wayland platform."""

import re
import unittest

from wayland import APP_ID, ESPELHO, WaylandClient, start_weston
from window import spots, spots_at
from xsession import wait_for


class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.weston = start_weston(self)

    def test_native_window_tied_to_its_entry_driven_by_keyboard_and_closed(self):
        # Each of Qt's Wayland platforms: a desktop may name either.
        for platform in ("wayland", "wayland-egl"):
            with self.subTest(platform=platform):
                app = WaylandClient(self, self.weston, [ESPELHO], QT_QPA_PLATFORM=platform)
                # The app id is the desktop entry's id.
                self.assertEqual(app.app_ids(), [APP_ID])
                corner = app.diagram()

                # The keyboard reaches the dial: at 1080 Hz the displaced spot lands at 244.
                # Keys go to the window once weston has given it the keyboard focus.
                wait_for(lambda: re.search(r"wl_keyboard@\d+\.enter\(", app.output()),
                         what="the keyboard focus")
                self.weston.keys("Tab", "Tab", "Tab", "Tab", "End")
                wait_for(lambda: spots_at(spots(self.weston.screenshot(), corner), [205, 244]),
                         what="the spot at 244")
                app.close(corner)


if __name__ == "__main__":
    unittest.main()
