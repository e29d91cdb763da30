# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho's real window in a real X server: started, looked at, resized and closed as a person would."""

import os
import resource
import subprocess
import tempfile
import unittest

from window import DIAGRAM, PALE_YELLOW, EspelhoTestCase, spots
from xsession import wait_for, without_display

ESPELHO = os.environ["ESPELHO"]

RED = (255, 0, 0)
BLUE = (0, 0, 255)


def diagram_pixel(frame, x, y):
    return frame(DIAGRAM[0] + x, DIAGRAM[1] + y)


class WindowTest(EspelhoTestCase):
    def test_opens_one_window_and_exits_with_zero_when_closed(self):
        app = self.start()
        self.assertEqual(app.title(), "Widget")
        self.assertEqual(app.size(), (617, 416))
        hints = app.window.get_wm_normal_hints()
        self.assertEqual((hints.min_width, hints.min_height), (617, 416))
        self.close(app)

    def test_window_cannot_be_made_smaller_but_can_grow(self):
        app = self.start()
        self.session.xdotool("windowsize", "--sync", app.window.id, 300, 200)
        self.assertEqual(app.size(), (617, 416))
        self.session.xdotool("windowsize", "--sync", app.window.id, 800, 500)
        self.assertEqual(app.size(), (800, 500))
        # Nothing stretches: the diagram keeps its place and size.
        frame = app.frame()
        self.assertEqual(diagram_pixel(frame, 0, 0), PALE_YELLOW)
        self.assertEqual(diagram_pixel(frame, 369, 359), PALE_YELLOW)
        self.assertNotEqual(diagram_pixel(frame, 371, 0), PALE_YELLOW)
        self.close(app)

    def test_diagram_shows_the_beam_turned_down_by_the_mirror(self):
        app = self.start()
        frame = app.frame()
        self.assertEqual(diagram_pixel(frame, 20, 20), PALE_YELLOW)
        self.assertEqual(diagram_pixel(frame, 100, 90), RED)   # incoming beam
        self.assertEqual(diagram_pixel(frame, 205, 250), RED)  # turned down
        self.assertEqual(diagram_pixel(frame, 205, 357), RED)  # both spots
        self.assertEqual(diagram_pixel(frame, 247, 132), BLUE)  # mirror
        self.close(app)

    def test_dial_turned_with_the_keyboard_updates_its_value_label(self):
        app = self.start()
        value_label = (40, 270, 70, 25)  # under the dial, left of "Hz"
        before = app.frame().region(*value_label)
        app.click(105, 120)  # into the H box, then on to the dial
        app.keys("Tab", "Up", "Up")
        self.assertNotEqual(app.frame().region(*value_label), before)
        self.close(app)

    def test_dial_dragged_with_the_mouse_moves_the_spot_while_held(self):
        # Pressed near its top, the dial jumps to about half its range; turned clockwise
        # from there, it goes up, and the spot right, before the button is let go.
        app = self.start()
        centre_x, centre_y, reach = 85, 222, 30
        w = app.window.id
        displaced = lambda: spots(app.frame())[1:]
        self.session.xdotool("mousemove", "--window", w, centre_x, centre_y - reach,
                             "mousedown", 1)
        try:
            (pressed,) = wait_for(displaced, what="the displaced spot while the button is held")
            self.session.xdotool("mousemove", "--window", w, centre_x + reach // 2,
                                 centre_y - reach + 4, "sleep", 0.1,
                                 "mousemove", "--window", w, centre_x + reach, centre_y)
            wait_for(lambda: displaced() and displaced()[0] >= pressed + 5,
                     what=f"the spot to move right of {pressed}, as the dial turns clockwise")
        finally:
            self.session.xdotool("mouseup", 1)
        self.close(app)

    def test_qt_options_work_and_other_arguments_change_nothing(self):
        plain = self.start()
        plain_frame = plain.frame()
        self.close(plain)

        ignored = self.start("--unknown", "argument")
        # The text cursor in the focused box blinks: wait for the frame in the same phase.
        wait_for(lambda: ignored.frame() == plain_frame, timeout=10, what="the same frame")
        self.close(ignored)

        # The default style here is Fusion, so another one shows a difference.
        for option in (["-reverse"], ["-style", "windows"]):
            with self.subTest(option=option):
                app = self.start(*option)
                frame = app.frame()
                self.assertNotEqual(frame, plain_frame)
                self.assertEqual(diagram_pixel(frame, 247, 132), BLUE)
                self.close(app)


class StartFailureTest(unittest.TestCase):
    def test_ends_plainly_and_says_why(self):
        base = without_display("QT_FATAL_WARNINGS")
        # In the student's language, as everything espelho says.
        advice = ("espelho: não foi possível abrir uma tela. Abra o espelho numa sessão gráfica,"
                  " ou num servidor X virtual (pacote xvfb do Debian): xvfb-run -a espelho\n")
        cases = (
            ("no display set", {}, advice),
            ("X display unreachable", {"DISPLAY": ":999"}, advice),
            ("Wayland display unreachable",
             {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nowhere"}, advice),
            # Qt's own message says what is wrong; no claim about the display.
            ("unknown platform plugin", {"QT_QPA_PLATFORM": "bogus", "DISPLAY": ":999"},
             'Could not find the Qt platform plugin "bogus"'),
        )
        for name, extra, said in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                hard = resource.getrlimit(resource.RLIMIT_CORE)[1]
                ended = subprocess.run(
                    [ESPELHO], env=dict(base, XDG_RUNTIME_DIR=folder, **extra), cwd=folder,
                    capture_output=True, text=True, timeout=60,
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (hard, hard)))
                self.assertEqual(ended.returncode, 1, ended.stderr)  # not killed by a signal
                self.assertIn(said, ended.stderr)
                if said != advice:
                    self.assertNotIn("espelho:", ended.stderr)
                self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()
