# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho in a Portuguese locale and at double scale."""

import unittest

from window import BOX, DIAGRAM, RESULT_ROW, RESULT_SPAN, EspelhoTestCase

PORTUGUESE = {"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8"}


class Driver(EspelhoTestCase):
    """Uses espelho's window at the given scale, on a screen with room for double size."""

    screen = (1600, 1200)

    def at(self, x, y):
        return x * self.scale, y * self.scale

    def dial_to_1080(self, app):
        app.click(*self.at(*BOX["H"]))
        app.keys("Tab", *["Up"] * 15)

    def result(self, app):
        (left, row), (right, _) = self.at(RESULT_SPAN[0], RESULT_ROW), self.at(RESULT_SPAN[1], 0)
        return app.select_text(left, right, row)


class EnvironmentTest(Driver):
    def test_portuguese_locale_shows_and_takes_a_decimal_comma(self):
        app = self.start(**PORTUGUESE)
        self.assertEqual(app.copy_from(*BOX["d"]), "15,000")
        self.dial_to_1080(app)
        self.assertEqual(self.result(app), "dS = 0.678584 cm")
        app.click(*BOX["R"])
        app.keys("ctrl+a", "9", "comma", "8", "Tab")
        self.assertEqual(app.copy_from(*BOX["R"]), "9,800")
        # The result keeps its own format, with a point.
        self.assertEqual(self.result(app), "dS = 1.35717 cm")
        self.close(app)


class DoubleScaleTest(Driver):
    scale = 2

    def test_window_and_diagram_at_double_size(self):
        app = self.start(QT_SCALE_FACTOR="2")
        self.assertEqual(app.size(), (2 * 617, 2 * 416))
        self.dial_to_1080(app)
        self.assertEqual(self.result(app), "dS = 0.678584 cm")
        # The turned beams at x 205 and 244 are drawn at double resolution: 6 pixels of
        # pure red each, not 3 pixels blown up.
        frame = app.frame()
        left, row = self.at(DIAGRAM[0], DIAGRAM[1] + 300)
        runs = frame.red_runs(row, left, left + 2 * 369)
        self.assertEqual(runs[-1], 2 * (DIAGRAM[0] + 244))
        self.assertEqual([frame(x, row) for x in range(2 * (DIAGRAM[0] + 244) - 3, 2 * (DIAGRAM[0] + 244) + 3)],
                         [(255, 0, 0)] * 6)
        # The mirror's edge is smooth at the finer grid: antialiased, so partly covered pixels show.
        mirror = {frame(x, y) for x, y in (self.at(DIAGRAM[0] + 247 + dx, DIAGRAM[1] + 132) for dx in range(-4, 5))}
        self.assertIn((0, 0, 255), mirror)
        self.assertTrue(any(c not in {(0, 0, 255), (250, 250, 200)} for c in mirror))
        self.close(app)


if __name__ == "__main__":
    unittest.main()
