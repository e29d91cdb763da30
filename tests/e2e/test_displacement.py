# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""dS in the real window: typed into the boxes and dialled in, read off the label and the diagram."""

import unittest

from window import BOX, DIAGRAM, RESULT_ROW, RESULT_SPAN, EspelhoTestCase, wait_for_spots


class DisplacementTest(EspelhoTestCase):
    def setUp(self):
        self.app = self.start()

    def tearDown(self):
        self.close(self.app)

    def type_into(self, box, text):
        self.app.click(*BOX[box])
        self.app.keys("ctrl+a")
        self.app.type(text)
        self.app.keys("Tab")

    def turn_dial(self, steps):
        self.app.click(*BOX["H"])
        self.app.keys("Tab", *(["Up"] * steps))

    def result(self):
        return self.app.select_text(*RESULT_SPAN, RESULT_ROW)

    def assertSpotsAt(self, *expected):
        wait_for_spots(self.app.frame, expected)

    def test_starts_at_zero(self):
        self.assertEqual(self.result(), "dS = 0 cm")
        self.assertSpotsAt(205)

    def test_dial_at_1080_moves_the_spot_to_244(self):
        self.turn_dial(15)
        self.assertEqual(self.result(), "dS = 0.678584 cm")
        self.assertSpotsAt(205, 244)

    def test_typed_distance_recomputes_and_redraws(self):
        self.turn_dial(15)
        self.type_into("R", "9.8")  # R + H = 10 m, twice the default
        self.assertEqual(self.result(), "dS = 1.35717 cm")
        self.assertSpotsAt(205, 283)

    def test_beam_passes_below_the_mirror_from_offset_106(self):
        self.turn_dial(15)
        self.type_into("d", "45")  # three times the default distance: 2.03575 cm, offset 118
        self.assertEqual(self.result(), "dS = 2.03575 cm")
        self.assertSpotsAt(205)
        frame = self.app.frame()
        row = DIAGRAM[1] + 90 + 118
        self.assertEqual(frame.red_runs(row, DIAGRAM[0], DIAGRAM[0] + 369), [DIAGRAM[0] + 185])

    def test_slower_light_and_dial_back_to_zero(self):
        self.turn_dial(1)
        self.type_into("v", "2.9")
        self.assertEqual(self.result(), "dS = 0.0467989 cm")
        self.app.keys("shift+Tab", "Tab")  # back onto the dial, via the H box
        self.app.click(*BOX["H"])
        self.app.keys("Tab", "Down")
        self.assertEqual(self.result(), "dS = 0 cm")
        self.assertSpotsAt(205)


class LinkTest(EspelhoTestCase):
    def test_teachers_link_opens_its_set_up_and_tells_what_it_cannot_take(self):
        app = self.start("https://escola.example/espelho/?d=7,5&f=1080&R=abc")
        self.assertEqual(app.select_text(*RESULT_SPAN, RESULT_ROW), "dS = 0.339292 cm")
        wait_for_spots(app.frame, [205, 224])
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.errors(), "espelho: R deve estar entre 0 e 99 metros; recebido: abc\n")


if __name__ == "__main__":
    unittest.main()
