"""Whatever a student types, pastes or holds down, espelho keeps running and stays consistent."""

import unittest

from displacement import label_for, per_hertz
from window import BOX, RESULT_ROW, RESULT_SPAN, EspelhoTestCase

RANGES = {"d": (0, 99), "R": (0, 99), "H": (0, 99), "v": (0.001, 3)}


class HostileInputTest(EspelhoTestCase):
    def setUp(self):
        self.app = self.start()

    def tearDown(self):
        self.close(self.app)

    def replace_text(self, box, *keys):
        self.app.click(*BOX[box])
        self.app.keys("ctrl+a", *keys, "Tab")

    def shown(self):
        """The four boxes' values as the window shows them."""
        values = {}
        for box in BOX:
            text = self.app.copy_from(*BOX[box])
            values[box] = float(text)
            low, high = RANGES[box]
            self.assertTrue(low <= values[box] <= high, f"{box} shows {text}")
        self.app.keys("Tab")
        return values

    def result(self):
        return self.app.select_text(*RESULT_SPAN, RESULT_ROW)

    def assertLabelMatchesTheBoxes(self, f=None):
        """Checks the label against the values shown, and returns those values."""
        values = self.shown()
        label = self.result()
        if f is None:
            # The dial's value is not written anywhere a person can copy from: the label
            # must stand for a whole number of hertz on the dial.
            ds = float(label.removeprefix("dS = ").removesuffix(" cm"))
            f = round(ds / per_hertz(**values))
            self.assertTrue(0 <= f <= 1080, label)
        self.assertEqual(label, label_for(f=f, **values))
        return values

    def test_hostile_typing_keeps_every_value_in_range(self):
        cases = [
            ("letters", "d", ["a", "b", "c"]),
            ("a lone minus sign", "R", ["minus"]),
            ("an exponent", "H", ["1", "e", "9"]),
            ("far past the maximum", "d", ["9"] * 8),
            ("an empty box", "v", ["BackSpace"]),
            ("a negative number", "H", ["minus", "5"]),
            ("a comma in a dot locale", "R", ["2", "comma", "5"]),
        ]
        self.app.click(*BOX["H"])
        self.app.keys("Tab", "Up")  # the dial at 72 Hz, so that dS is not 0
        for name, box, keys in cases:
            with self.subTest(name):
                self.replace_text(box, *keys)
                self.assertIsNone(self.app.process.poll())
                self.assertLabelMatchesTheBoxes(f=72)

    def test_ten_thousand_characters_pasted(self):
        for box, text in (("R", "7" * 10000), ("v", "x1.5-" * 2000), ("d", "12.5" + " " * 9996)):
            with self.subTest(box=box):
                self.app.paste_into(*BOX[box], text)
                self.app.keys("Tab")
                self.assertIsNone(self.app.process.poll())
                self.assertLabelMatchesTheBoxes(f=0)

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
        values = self.assertLabelMatchesTheBoxes()
        self.assertGreaterEqual(values["H"], 40.2)  # 400 steps of 0.1 up from 0.2, none lost
        self.assertEqual(values["v"], 0.001)  # held at its minimum

        self.app.click(*BOX["H"])
        self.app.keys("Tab", "End")  # the dial to its maximum
        self.assertLabelMatchesTheBoxes(f=1080)


if __name__ == "__main__":
    unittest.main()
