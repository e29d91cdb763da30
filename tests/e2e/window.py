# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's window under test: where things are in it, and a test case that starts it."""

import os
import unittest

from xsession import App, XSession, wait_for

# Window pixels at scale 1.
DIAGRAM = (210 + 10, 10 + 20)  # the diagram's top left corner: its group box, then its place there
# Where a person clicks to edit each box.
BOX = {"d": (105, 40), "R": (105, 80), "H": (105, 120), "v": (100, 330)}
RESULT_ROW = 385  # the middle of the result label's line of text
RESULT_SPAN = (12, 198)  # from just inside the result label's left edge to its right edge
# x, y, width and height: the dial and its notches, and the result label.
DIAL = (55, 175, 100, 95)
RESULT = (10, 370, 191, 31)
PALE_YELLOW = (250, 250, 200)  # the diagram's background
# Qt's messages carry this mark where others share stderr with them: the Wayland protocol
# trace (WAYLAND_DEBUG=1), written from more than one thread and a piece at a time, or apt.
QT_MESSAGE = "espelho-qt-message"
QT_MESSAGE_PATTERN = QT_MESSAGE + " %{type}: %{message}"


def spots(frame, corner=DIAGRAM):
    """Centres of the spots on the diagram's bottom edge, in diagram pixels, for the diagram
    whose top left corner lies at corner in the frame."""
    x0, y0 = corner
    return [x - x0 for x in frame.red_runs(y0 + 357, x0, x0 + 369)]


def spots_at(found, expected):
    """Whether the spots found are centred at the expected diagram x."""
    # Antialiasing may widen a disc's pure-red core by a pixel on one side.
    return len(found) == len(expected) and all(abs(s - x) <= 0.5 for s, x in zip(found, expected))


def wait_for_spots(frame, expected):
    """Waits until the diagram that frame() shows has its spots at the expected diagram x:
    the repaint follows a change in the event loop."""
    try:
        wait_for(lambda: spots_at(spots(frame()), expected), timeout=30)
    except AssertionError:
        raise AssertionError(f"spots at {spots(frame())}, expected {list(expected)}") from None


class EspelhoTestCase(unittest.TestCase):
    """Runs espelho in an X server of the test's own, with every Qt warning fatal."""

    screen = (1024, 768)
    scale = 1
    session = None

    def start_session(self):
        if self.session is None:
            self.session = XSession(*self.screen)
            self.addCleanup(self.session.close)

    def start(self, *args, command=None, timeout=60.0, **env):
        """Starts espelho, or a command that runs it, and waits until its window has been
        painted."""
        self.start_session()
        app = App(self.session, command or [os.environ["ESPELHO"], *args], timeout=timeout,
                  **{"QT_FATAL_WARNINGS": "1", **env})
        self.addCleanup(app.kill)
        corner = (DIAGRAM[0] * self.scale, DIAGRAM[1] * self.scale)
        wait_for(lambda: app.frame()(*corner) == PALE_YELLOW, what="the first paint")
        return app

    def close(self, app):
        """Closes the window as a window manager does: espelho must end cleanly and quietly."""
        self.assertIsNone(app.process.poll(), f"espelho ended by itself: {app.errors()}")
        self.assertEqual(app.close(), 0)
        self.assertEqual(self.warnings(app), [], "Qt printed warnings")

    def warnings(self, app):
        return app.errors().splitlines()
