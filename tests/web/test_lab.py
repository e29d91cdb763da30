# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Lab mode on the page, in Chromium, as a class uses it: no exact dS anywhere a student
can look, the eyepiece's drum brought onto the spot by keys as its words tell, readings
recorded both ways, and a speed of light with its uncertainty from the notebook's fit."""

import re

from selenium.webdriver.common.keys import Keys

from test_notebook import NotebookPageTestCase
from xsession import wait_for

# dS at the defaults and f = 720 Hz, 0,452389 cm, to four figures or more.
EXACT = re.compile(r"0[.,]4524")
SPEED = re.compile(r"^c = (\d),(\d{3}) ± (\d),(\d{3}) × 10⁸ m/s$")


class LabPageTest(NotebookPageTestCase):
    def setUp(self):
        self.start_browser()
        self.open_at("?ocular=1&f=720")
        self.wait_for_result("dS: meça com a ocular")
        self.browser.run("document.getElementById('tambor').focus();")

    def told(self):
        return self.browser.run(
            "return document.getElementById('tambor').getAttribute('aria-valuetext')")

    def align(self):
        """Page Up or Page Down until the crosshair passes the spot, then the arrows back
        until the eyepiece says it is on it."""
        for _ in range(400):
            told = self.told()
            self.assertNotIn("fora do campo", told)
            if told.endswith("sobre o ponto"):
                return
            left = told.endswith("à esquerda do ponto")
            far = getattr(self, "far", True)
            if far:
                self.keys(Keys.PAGE_UP if left else Keys.PAGE_DOWN)
                after = self.told()
                if after.endswith("à esquerda do ponto") != left:
                    self.far = False
            else:
                self.keys(Keys.ARROW_RIGHT if left else Keys.ARROW_LEFT)
        self.fail(f"never on the spot: {self.told()}")

    def record_five(self):
        for n in range(5):
            self.far = True
            self.align()
            count = len(self.rows())
            self.record()
            self.wait_for_rows(count + 1)

    def test_a_class_measures_the_speed_of_light_with_the_eyepiece(self):
        self.assertIsNone(EXACT.search(self.everything_shown()))
        self.record_five()
        self.browser.run("document.querySelector('input[name=sentido][value=\"0\"]').click();")
        self.browser.run("document.getElementById('tambor').focus();")
        self.record_five()

        speed = self.text("velocidade")
        found = SPEED.match(speed)
        self.assertTrue(found, speed)
        c = float(f"{found[1]}.{found[2]}")
        u = float(f"{found[3]}.{found[4]}")
        self.assertLess(abs(c - 3), 0.06, speed)
        self.assertGreater(u, 0, speed)
        groups = self.text("grupos")
        self.assertEqual(groups.count(", 5 medidas"), 2, groups)

        # Nowhere: not in the page, its accessibility tree, the link, the table, the storage.
        shown = self.everything_shown()
        self.assertIsNone(EXACT.search(shown), EXACT.search(shown))
        self.assertIn("ocular=1", self.browser.run("return document.getElementById('link').href"))
        stored = self.browser.run("return JSON.stringify(Object.assign({}, localStorage))")
        self.assertIn("posicao", stored)
        self.assertNotIn("dS", stored)
        self.assertIsNone(EXACT.search(stored), stored)
