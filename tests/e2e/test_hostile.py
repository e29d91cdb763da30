# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Whatever a student types, pastes or holds down, espelho keeps running and stays consistent."""

import unittest

from window import BOX, RESULT_ROW, RESULT_SPAN, EspelhoTestCase

DEFAULTS = {"d": 15.0, "R": 4.8, "H": 0.2, "v": 3.0}


class HostileInputTest(EspelhoTestCase):
    def setUp(self):
        self.app = self.start()

    def tearDown(self):
        self.close(self.app)

    def replace_text(self, box, *keys):
        self.app.click(*BOX[box])
        self.app.keys("ctrl+a", *keys, "Tab")

    def assertShows(self, boxes, label):
        """The four boxes hold these values, and the result label reads this."""
        shown = {box: float(self.app.copy_from(*BOX[box])) for box in BOX}
        self.app.keys("Tab")
        self.assertEqual(shown, boxes)
        self.assertEqual(self.app.select_text(*RESULT_SPAN, RESULT_ROW), label)

    def test_hostile_typing_keeps_every_value_in_range(self):
        # Each case starts where the one before ended, with the dial at 72 Hz. Labels are
        # the exact quotient for the values shown, rounded once and shown to 6 digits.
        cases = [
            ("letters", "d", ["a", "b", "c"], {}, "dS = 0.0452389 cm"),
            ("a lone minus sign", "R", ["minus"], {}, "dS = 0.0452389 cm"),
            ("an exponent", "H", ["1", "e", "9"], {"H": 19.0}, "dS = 0.215337 cm"),
            ("far past the maximum", "d", ["9"] * 8, {"d": 99.0}, "dS = 1.42123 cm"),
            ("an empty box", "v", ["BackSpace"], {}, "dS = 1.42123 cm"),
            # The minus is refused and drops the selection: 195 would pass the maximum.
            ("a negative number", "H", ["minus", "5"], {}, "dS = 1.42123 cm"),
            # In the C locale a comma groups thousands: 2,5 is 25.
            ("a comma in a dot locale", "R", ["2", "comma", "5"], {"R": 25.0}, "dS = 2.62748 cm"),
        ]
        self.app.click(*BOX["H"])
        self.app.keys("Tab", "Up")  # the dial at 72 Hz, so that dS is not 0
        boxes = dict(DEFAULTS)
        for name, box, keys, changed, label in cases:
            with self.subTest(name):
                self.replace_text(box, *keys)
                self.assertIsNone(self.app.process.poll())
                boxes.update(changed)
                self.assertShows(boxes, label)

    def test_ten_thousand_characters_pasted(self):
        # The dial stays at 0 Hz: each paste must leave the boxes in range and the result 0.
        boxes = dict(DEFAULTS)
        for box, text, value in (("R", "7" * 10000, 4.8), ("v", "x1.5-" * 2000, 3.0),
                                 ("d", "12.5" + " " * 9996, 12.5)):
            with self.subTest(box=box):
                self.app.paste_into(*BOX[box], text)
                self.app.keys("Tab")
                self.assertIsNone(self.app.process.poll())
                boxes[box] = value
                self.assertShows(boxes, "dS = 0 cm")

    def test_held_down_keys_on_the_boxes_and_the_dial(self):
        self.app.click(*BOX["H"])
        self.app.session.xdotool("key", "--repeat", 400, "--delay", 1, "Up")
        self.app.click(*BOX["v"])
        self.app.session.xdotool("key", "--repeat", 400, "--delay", 1, "Down")
        self.app.click(*BOX["H"])
        self.app.keys("Tab")
        self.app.session.xdotool("key", "--repeat", 300, "--delay", 1, "Up")
        self.app.session.xdotool("key", "--repeat", 100, "--delay", 1, "Prior")
        self.assertIsNone(self.app.process.poll())

        # 400 steps of 0.1 up from 0.2, none lost (a held key may add one); the speed held
        # at its minimum.
        self.assertGreaterEqual(float(self.app.copy_from(*BOX["H"])), 40.2)
        self.assertEqual(float(self.app.copy_from(*BOX["v"])), 0.001)

        self.replace_text("H", "4", "0", "period", "2")
        self.app.click(*BOX["H"])
        self.app.keys("Tab", "End")  # the dial to its maximum
        self.assertShows(dict(DEFAULTS, H=40.2, v=0.001), "dS = 18321.8 cm")


if __name__ == "__main__":
    unittest.main()
