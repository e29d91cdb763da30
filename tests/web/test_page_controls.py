# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The window's inputs as page controls, as a screen reader and a phone meet them: what Chromium
hands screen readers, kept in step with the window both ways, and a phone's taps and typing."""

import unittest

from selenium.webdriver.common.keys import Keys

from page import (DIAGRAM_NAME, DIAGRAM_SIZE, DIAL_CENTRE, INPUTS, START_DESCRIPTION,
                  PageControlsTestCase)
from window import BOX, DIAGRAM, spots_at
from xsession import wait_for

class AccessibilityTreeTest(PageControlsTestCase):
    def setUp(self):
        self.start_browser()

    def test_each_input_is_a_named_control_with_its_value_over_its_widget(self):
        for name, role, value, text, point in INPUTS:
            with self.subTest(name):
                node = self.node(name)
                self.assertEqual(node["role"]["value"], role)
                self.assertEqual(self.value(name), (value, text))
                x, y, width, height = self.box(name)
                px, py = self.at(point)
                self.assertTrue(x <= px < x + width and y <= py < y + height,
                                f"{(x, y, width, height)} does not cover {(px, py)}")
        picture = self.node(DIAGRAM_NAME)
        self.assertEqual(picture["role"]["value"], "image")
        self.assertEqual(picture.get("description", {}).get("value"), START_DESCRIPTION)
        # The result, read from the live region that screen readers speak at each change.
        result = self.node("dS = 0 centímetros")
        parents = {node["nodeId"]: node for node in self.cdp("Accessibility.getFullAXTree")["nodes"]}
        self.assertEqual(parents[result["parentId"]]["role"]["value"], "status")
        left, top = self.browser.run("const r = document.querySelector('#tela canvas')"
                                     ".getBoundingClientRect(); return [r.left, r.top];")
        self.assertEqual(self.box(DIAGRAM_NAME),
                         (left + DIAGRAM[0], top + DIAGRAM[1], *DIAGRAM_SIZE))

    def test_page_order_and_focus_are_the_windows(self):
        order = self.browser.run("return [...document.querySelectorAll('#controles input')]"
                                 ".map(e => e.getAttribute('aria-label'));")
        self.assertEqual(order, [name for name, *_ in INPUTS])
        # The page opens with the focus on the window's first input, and Tab moves both.
        self.assertEqual(self.focused(), INPUTS[0][0])
        for name, *_ in INPUTS[1:]:
            self.keys(Keys.TAB)
            wait_for(lambda: self.focused() == name, timeout=30, what=f"the focus on {name!r}")
        # A click in the window puts the page's focus on the input clicked.
        self.click(BOX["R"])
        wait_for(lambda: self.focused() == "R, em metros", timeout=30, what="the focus on R")

    def test_keys_in_the_window_show_in_the_controls(self):
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        self.wait_for_value("varivolt, em hertz", (1080, "1080 hertz"))
        wait_for(lambda: spots_at(self.spots(), [205, 244]), timeout=30, what="the spots")
        self.click(BOX["d"])
        self.keys((Keys.CONTROL, "a"), "4", "5")
        self.wait_for_result("dS = 2,03575 centímetros")
        self.wait_for_value("d, em metros", (45, "45"))

    def test_value_set_through_a_control_changes_the_window_as_typing_does(self):
        # As an assistive tool or a phone's keyboard sets a field: its text, then an input event.
        def set_text(name, text):
            self.browser.run("const e = document.querySelector(`[aria-label='${arguments[0]}']`);"
                             " e.focus(); e.value = arguments[1];"
                             " e.dispatchEvent(new InputEvent('input', {bubbles: true}));",
                             name, text)

        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,678584 centímetros")
        # R + H = 10 m, twice the default, written as the field shows its numbers.
        set_text("R, em metros", "9,8")
        self.wait_for_result("dS = 1,35717 centímetros")
        wait_for(lambda: spots_at(self.spots(), [205, 283]), timeout=30, what="the spots")
        # Beyond the box's range, the window keeps what it would keep of typing.
        set_text("d, em metros", "150")
        self.wait_for_value("d, em metros", (15, "15"))
        self.wait_for_result("dS = 1,35717 centímetros")


class PhoneScreenTest(PageControlsTestCase):
    def test_phone_shows_the_whole_window_without_sideways_scrolling(self):
        self.serve()
        self.cdp("Emulation.setDeviceMetricsOverride", width=360, height=740,
                 deviceScaleFactor=2, mobile=True)
        self.browser.driver.get(self.server.url)
        self.browser.wait_for("return document.querySelector('#tela canvas') !== null",
                              what="the window")
        # From the page's own layout: Chromium's emulation would zoom out by itself to show a
        # page wider than the width it asks for, where a phone might not.
        page_width, layout_width, scale, window_right = self.browser.run(
            "return [document.documentElement.scrollWidth, document.documentElement.clientWidth,"
            " visualViewport.scale,"
            " document.querySelector('#tela canvas').getBoundingClientRect().right];")
        # Nothing wider than the width the page asks for: no sideways scrolling ...
        self.assertLessEqual(page_width, layout_width)
        self.assertLessEqual(window_right, layout_width)
        # ... and that width on the screen at once, at the scale the page opens at.
        self.assertLessEqual(layout_width * scale, 360.5)


class PointerTest(PageControlsTestCase):
    """A mouse or a finger on the window reaches the window, not the page controls over it."""

    def hertz_at(self, press, offset):
        """The dial's value once pressed at offset from its centre."""
        before = self.text("resultado")
        press((DIAL_CENTRE[0] + offset[0], DIAL_CENTRE[1] + offset[1]))
        wait_for(lambda: self.text("resultado") != before, timeout=30, what="a new result")
        return int(self.value("varivolt, em hertz")[1].split()[0])

    def dial_turns_around_its_centre(self, press):
        # A dial's range runs clockwise from below on the left to below on the right: a point
        # further down on the left is lower, one further down on the right higher. A slider
        # laid over it would go by x alone, and take them the other way round.
        left, lower_left = self.hertz_at(press, (-30, 0)), self.hertz_at(press, (-21, 21))
        right, lower_right = self.hertz_at(press, (30, 0)), self.hertz_at(press, (21, 21))
        self.assertLess(lower_left, left)
        self.assertLess(left, 540)
        self.assertLess(540, right)
        self.assertLess(right, lower_right)

    def test_mouse_turns_the_dial_to_the_point_clicked(self):
        self.start_browser()
        self.dial_turns_around_its_centre(self.click)

    def test_finger_turns_the_dial_to_the_point_tapped(self):
        self.start_browser(touch=True)
        self.dial_turns_around_its_centre(self.tap)


class PhoneTest(PageControlsTestCase):
    """A phone: Chromium's touch emulation, and text inserted as a phone's keyboard inserts it."""

    def setUp(self):
        self.start_browser(touch=True)

    def test_tap_on_a_box_opens_its_field_and_typing_recomputes(self):
        self.tap(BOX["R"])
        wait_for(lambda: self.focused() == "R, em metros", timeout=30, what="the focus on R")
        editable = self.browser.run("const e = document.activeElement;"
                                    " return e.tagName === 'INPUT' && e.type === 'text'"
                                    " && e.inputMode === 'decimal' && !e.readOnly;")
        self.assertTrue(editable, "a phone opens its keyboard only for an editable field")
        self.cdp("Input.insertText", text="9")
        self.wait_for_value("R, em metros", (9, "9"))
        self.cdp("Input.insertText", text=".8")
        self.wait_for_value("R, em metros", (9.8, "9,8"))
        # At 0 Hz every distance gives dS = 0: turn the dial to see the new R at work.
        self.tap(DIAL_CENTRE)
        self.keys(Keys.END)
        self.wait_for_result("dS = 1,35717 centímetros")

    def test_finger_turns_the_dial(self):
        x, y = DIAL_CENTRE
        self.touch("touchStart", (x, y - 30))  # near the top: about half the range
        self.touch("touchMove", (x + 15, y - 26))
        self.touch("touchMove", (x + 30, y))  # clockwise, to the right
        self.touch("touchEnd", (x + 30, y))
        wait_for(lambda: self.text("resultado") != "dS = 0 centímetros", timeout=30,
                 what="a new result")
        hertz, _ = self.value("varivolt, em hertz")
        self.assertGreater(hertz, 540)



class PasteTest(PageControlsTestCase):
    """A value brought from elsewhere: pasted into a box's page control with Ctrl+V."""

    def test_ctrl_v_puts_the_text_into_the_box_and_recomputes(self):
        self.serve()
        self.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
                 origin=self.server.url.rstrip("/"))
        self.browser.driver.get(self.server.url + "?d=10&f=1080")
        self.wait_for_window()
        self.cdp("Accessibility.enable")
        # A click on R: the focus in its field, and in a page that may write the clipboard.
        self.click(BOX["R"])
        wait_for(lambda: self.focused() == "R, em metros", timeout=30, what="the focus on R")
        self.assertIsNone(self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText('2,5').then(() => done(null), e => done(String(e)));"))
        # Its text selected, and the clipboard's pasted over it.
        self.keys((Keys.CONTROL, "a"), (Keys.CONTROL, "v"))
        self.wait_for_value("R, em metros", (2.5, "2,5"))
        self.wait_for_result("dS = 0,24429 centímetros")

if __name__ == "__main__":
    unittest.main()
