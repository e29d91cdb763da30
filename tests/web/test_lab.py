# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Lab mode on the page, in Chromium, as a class uses it: no exact dS anywhere a student
can look, the eyepiece's drum brought onto the spot by keys as its words tell, readings
recorded both ways, and a speed of light with its uncertainty from the notebook's fit."""

import json
import re

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

from test_notebook import NotebookPageTestCase
from window import spots_at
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


class LabFieldTest(NotebookPageTestCase):
    def open_lab(self, query="?ocular=1&f=720"):
        """The page in lab mode at query, once its window shows "dS = ? cm"."""
        self.start_browser()
        self.open_at(query)
        self.wait_for_result("dS: meça com a ocular")

    def test_a_spot_past_the_field_is_told_and_not_drawn(self):
        self.start_browser()
        spot = ("const s = document.getElementById('ocular-ponto');"
                " return getComputedStyle(s).visibility;")
        # dS at d = 40 and 760 Hz, 1,273392 cm, takes the spot past the drum's 2,5 cm from this
        # link's reference; at 72 Hz, 0,120637 cm, it is back in the field.
        for query, told, seen in (("?ocular=1&ruido=0&d=40&f=760", "fora do campo da ocular",
                                   "hidden"),
                                  ("?ocular=1&ruido=0&d=40&f=72", "", "visible")):
            with self.subTest(query):
                self.open_at(query)
                self.wait_for_result("dS: meça com a ocular")
                wait_for(lambda: self.text("ocular-fora") == told, timeout=30,
                         what=f"{told!r}, not {self.text('ocular-fora')!r}")
                self.assertEqual(self.browser.run(spot), seen)

    def test_the_spot_follows_the_dial(self):
        # No scatter: the spot where dS puts it, dS 0,452389 cm at 720 Hz, 0,678584 at 1080.
        self.open_lab("?ocular=1&ruido=0&f=720")

        def position():
            """The spot's place on the drum's scale, as the page draws the crosshair at the
            scale's ends."""
            return self.browser.run(
                "const drum = document.getElementById('tambor');"
                "const at = (value) => { drum.value = value;"
                "  drum.dispatchEvent(new Event('input', {bubbles: true}));"
                "  return Number(/translate\\(([-\\d.]+)/.exec("
                "      document.getElementById('ocular-cruz').getAttribute('transform'))[1]); };"
                "const [left, right] = [at(0), at(2500)];"
                "const spot = Number(document.getElementById('ocular-ponto').getAttribute('cx'));"
                "return 2.5 * (spot - left) / (right - left);")

        at720 = position()
        # The dial turned to its end from the page's own control, as a student does.
        self.browser.run("document.querySelectorAll('#controles input')[4].focus();")
        self.keys(Keys.END)
        wait_for(lambda: abs(position() - at720 - (0.678584 - 0.452389)) < 0.002, timeout=30,
                 what=f"the spot moved by dS's change, not by {position() - at720:.4f} cm")

    def test_unticking_the_eyepiece_leaves_lab_mode(self):
        self.open_lab()
        self.browser.run("document.getElementById('ocular-ligada').click();")
        self.wait_for_result("dS = 0,452389 centímetros")
        self.assertTrue(self.browser.run("return document.getElementById('ocular').hidden"))
        self.assertNotIn("ocular=1", self.browser.run("return document.getElementById('link').href"))
        figure = ("O feixe deslocado é refletido pelo espelho a 37% do seu comprimento, contado"
                  " de cima, e chega dS = 0,452389 centímetros à direita do feixe de referência.")
        wait_for(lambda: self.text("descricao") == figure, timeout=30,
                 what=f"the figure's description, not {self.text('descricao')!r}")

    def test_a_reading_typed_by_hand_is_kept_as_typed_in_the_way_chosen(self):
        self.open_lab()
        self.browser.run("document.querySelector('input[name=sentido][value=\"0\"]').click();")
        field = self.browser.driver.find_element("id", "leitura-mao")
        field.send_keys("1,523")
        self.press("registrar-mao")
        self.wait_for_rows(1)
        stored = self.browser.run("return localStorage.getItem('espelho.caderno')")
        self.assertIn('"sentido":-1,"posicao":1.523', stored)
        self.assertEqual(self.rows()[0][6], "anti-horário")
        self.assertIn("1,523", self.browser.run(
            "return document.querySelector('#medidas-linhas tr').textContent"))

    def test_the_wheel_turns_the_drum_as_on_the_desktop_and_leaves_the_page_still(self):
        self.open_lab()
        self.browser.run("document.getElementById('ocular-campo').scrollIntoView({block: 'center'});")
        x, y, scrolled, before = self.browser.run(
            "const r = document.getElementById('ocular-campo').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2, scrollY,"
            " document.getElementById('tambor').valueAsNumber];")
        # The mouse over the field, a notch away from the student, then two towards: up the
        # scale as on the desktop.
        self.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for delta, steps in ((-120, 1), (120, 0), (120, -1)):
            self.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                     deltaY=delta)
            wait_for(lambda: self.browser.run(
                "return document.getElementById('tambor').valueAsNumber") == before + steps,
                timeout=30, what=f"the drum at {before + steps}")
        self.assertEqual(self.browser.run("return scrollY"), scrolled)

    def test_the_reference_spot_is_where_an_unmoved_mirror_sends_the_beam(self):
        # At 0 Hz and no scatter the displaced spot stands on the reference.
        self.open_lab("?ocular=1&ruido=0&f=0")
        reference, spot = self.browser.run(
            "return ['ocular-zero', 'ocular-ponto'].map(id =>"
            " Number(document.getElementById(id).getAttribute('cx')));")
        self.assertEqual(reference, spot)


    def test_a_click_puts_the_crosshair_on_the_nearest_step(self):
        self.open_lab()
        self.browser.run("document.getElementById('ocular-campo').scrollIntoView({block: 'center'});")
        left, top, width, height = self.browser.run(
            "const r = document.getElementById('ocular-campo').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        # The crosshair as drawn, in the page's pixels, and half a drum's step there, with the
        # drawing's tenth of a unit: the field is 620 units wide, its 2,5 cm across 584.
        drawn = ("return Number(/translate\\(([-\\d.]+)/.exec(document.getElementById("
                 "'ocular-cruz').getAttribute('transform'))[1]);")
        half_step = width * 584 / 620 / 2500 / 2 + width * 0.05 / 620
        for x in range(int(left) + 150, int(left) + 160):
            with self.subTest(x=x):
                for kind in ("mousePressed", "mouseReleased"):
                    self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=top + height / 2,
                             button="left", buttons=1 if kind == "mousePressed" else 0,
                             clickCount=1)
                at = left + self.browser.run(drawn) / 620 * width
                self.assertLessEqual(abs(at - x), half_step + 1e-6)

    def test_the_fit_chosen_is_the_one_shown(self):
        # Eyepiece readings at 360 and 1080 Hz, both ways, two each: positions 1,2 cm ± dS
        # (0,226195 and 0,678584 cm), the second a step further on, so that the reference
        # spot the fit finds is 1,2005 cm.
        readings, n = [], 0
        for f, ds in ((360, 0.226195), (1080, 0.678584)):
            for way in (1, -1):
                for step in (0, 1):
                    n += 1
                    readings.append({"n": n, "vluz": 3, "d": 15, "R": 4.8, "H": 0.2, "f": f,
                                     "sentido": way,
                                     "posicao": round(1.2 + way * ds + 0.001 * step, 3)})
        self.start_browser()
        self.browser.run("localStorage.setItem('espelho.caderno', arguments[0])",
                         json.dumps({"medidas": readings}))
        self.open_at("?ocular=1&f=720")
        self.browser.wait_for("return !document.getElementById('ajuste-ocular-escolha').hidden",
                              what="the eyepiece's fits")
        fits = {
            "dS contra f": "Gráfico de dS em centímetros contra f em hertz. 8 de 8 medidas da"
                           " ocular no ajuste.",
            "posição contra ±f": "Gráfico da posição em centímetros contra f, com o sinal do"
                                 " sentido, em hertz. 8 de 8 medidas da ocular no ajuste.",
        }
        for choice in ("dS contra f", "posição contra ±f", "dS contra f"):
            with self.subTest(choice):
                Select(self.browser.driver.find_element("id", "ajuste-ocular")) \
                    .select_by_visible_text(choice)
                label = lambda: self.browser.run(
                    "return document.getElementById('grafico').getAttribute('aria-label')")
                wait_for(lambda: label().startswith(fits[choice]), timeout=30,
                         what=f"the fit of {choice}, not {label()!r}")
                self.assertEqual("ponto de referência em 1,2005 centímetros" in label(),
                                 choice == "posição contra ±f", label())


class LabChallengeTest(NotebookPageTestCase):
    def test_a_challenge_keeps_its_lab_mode_whatever_the_link_says(self):
        self.start_browser()
        # `espelho --desafio 'vluz=2,7&ocular=1'`: the speed hidden, measured with the eyepiece.
        self.open_at("?desafio=ETYKNTR3C8AW&ocular=0&f=720")
        self.wait_for_result("dS: meça com a ocular")
        self.assertFalse(self.browser.run("return document.getElementById('ocular').hidden"))
        self.assertEqual(self.browser.run(
            "const s = document.getElementById('ocular-ligada'); return [s.checked, s.disabled];"),
            [True, True])
        self.assertEqual(self.browser.run("return document.getElementById('link').href"),
                         self.server.url + "?desafio=ETYKNTR3C8AW&d=15&R=4.8&H=0.2&f=720")


    def test_two_groups_hidden_values_look_alike_but_in_the_eyepiece(self):
        self.start_browser()
        # `espelho --desafio 'vluz=2,7&ocular=1'` and `'vluz=2,9&ocular=1'`; `'d=10&ocular=1'`
        # and `'d=12&ocular=1'`, both displaced spots in the eyepiece's field.
        for pair in (("ETYKNTR3C8AW", "Z6SR6PYNAHXE"), ("9CPJR24JYY6H", "UPFQ9WB5W9T5")):
            with self.subTest(pair=pair):
                seen = []
                for code in pair:
                    self.open_at(f"?desafio={code}&f=720")
                    self.wait_for_result("dS: meça com a ocular")
                    wait_for(lambda: spots_at(self.spots(), [205, 220]), timeout=30,
                             what=f"the spots to the right, not at {self.spots()}")
                    self.assertEqual(self.text("ocular-fora"), "")
                    seen.append([self.diagram(), self.text("descricao"), self.browser.run(
                        "return document.getElementById('controles').outerHTML")])
                self.assertEqual(seen[0], seen[1])
        self.assertEqual(seen[0][1], "O feixe deslocado é refletido pelo espelho e chega à direita"
                                     " do feixe de referência, a uma distância que se mede com a"
                                     " ocular.")
        # The mirror turned the other way: the beam's mirror image, to the left.
        self.browser.run("document.querySelector('input[name=sentido][value=\"0\"]').click();")
        wait_for(lambda: spots_at(self.spots(), [190, 205]), timeout=30,
                 what=f"the spots to the left, not at {self.spots()}")
        self.assertIn("à esquerda do feixe de referência", self.text("descricao"))


class PhoneLabTest(NotebookPageTestCase):
    def test_a_finger_drags_the_crosshair_on_a_phone_360_pixels_wide(self):
        self.serve()
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.cdp("Emulation.setDeviceMetricsOverride", width=360, height=740,
                 deviceScaleFactor=2, mobile=True, screenWidth=360, screenHeight=740)
        self.browser.driver.get(self.server.url + "?ocular=1&f=720")
        self.browser.wait_for("return !document.getElementById('ocular').hidden", what="the eyepiece")
        # The whole section on the screen's width, its field as tall as a finger's target.
        right, scale, field = self.browser.run(
            "const s = document.getElementById('ocular').getBoundingClientRect();"
            "return [s.right, visualViewport.scale,"
            " document.getElementById('ocular-campo').getBoundingClientRect().height];")
        self.assertLessEqual(right * scale, 360)
        self.assertGreaterEqual(field * scale, 48)
        self.browser.run("document.getElementById('ocular-campo').scrollIntoView();")
        left, top, width, height = self.browser.run(
            "const r = document.getElementById('ocular-campo').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        y = top + height / 2
        self.touch_page("touchStart", left + 0.2 * width, y)
        for share in (0.4, 0.6, 0.8):
            self.touch_page("touchMove", left + share * width, y)
        self.touch_page("touchEnd", left + 0.8 * width, y)
        # 80 % across the field's 620 units is 2,046 cm on the drum, between its margins.
        wait_for(lambda: abs(self.browser.run(
            "return document.getElementById('tambor').valueAsNumber") - 2046) <= 10,
            what="the drum at the finger")
        self.assertRegex(self.browser.run(
            "return document.getElementById('tambor').getAttribute('aria-valuetext')"),
            r"^cruz em 2,0[34]\d centímetros, à direita do ponto$")
