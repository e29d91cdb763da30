# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The site and its page as the web tests use them: where the built site is, what the window
shows at the start, and test cases that serve the site to a browser of their own and work its
page as a person does."""

import os
import pathlib
import shutil
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

from browser import Browser, Server
from window import BOX, DIAGRAM, PALE_YELLOW, EspelhoTestCase, spots
from xsession import wait_for

SITE = pathlib.Path(os.environ["ESPELHO_SITE"])
DIAGRAM_SIZE = (370, 360)
WINDOW_SIZE = (617, 416)

START_DESCRIPTION = ("O feixe deslocado coincide com o feixe de referência e chega ao mesmo"
                     " ponto (dS = 0 centímetros); ambos atingem o espelho a 16% do seu"
                     " comprimento, contado de cima.")

DIAL_CENTRE = (85, 222)

# Each input as Chromium hands it to screen readers, in the desktop's Tab order, with its
# value and its value's text at the start, and a point of the window inside its widget.
INPUTS = [
    ("velocidade da luz, em 10 elevado a 8 metros por segundo", "spinbutton", 3, "3,000",
     BOX["v"]),
    ("d, em metros", "spinbutton", 15, "15,000", BOX["d"]),
    ("R, em metros", "spinbutton", 4.8, "4,800", BOX["R"]),
    ("H, em metros", "spinbutton", 0.2, "0,200", BOX["H"]),
    ("varivolt, em hertz", "slider", 0, "0 hertz", DIAL_CENTRE),
]
DIAGRAM_NAME = "Feixe de luz e espelho"


class SiteTestCase(EspelhoTestCase):
    """A browser of the test's own on a server of the test's own, serving root."""

    def serve(self, root=SITE, compression=None):
        """Starts the server and the browser, on no page yet."""
        self.server = Server(root, compression=compression)
        self.addCleanup(self.server.stop)
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def serve_in_folder(self):
        """Serves the site as a school's site serves it, at https://escola.example/espelho/."""
        root = pathlib.Path(tempfile.mkdtemp(prefix="espelho-host-"))
        self.addCleanup(shutil.rmtree, root)
        shutil.copytree(SITE, root / "espelho")
        self.serve(root)

    def open(self, root=SITE):
        self.serve(root)
        self.browser.driver.get(self.server.url)

    def wait_for_window(self):
        """Waits until espelho's window has been painted in the page."""
        self.browser.wait_for("return document.getElementById('carregando').hidden"
                              " && document.querySelector('#tela canvas') !== null",
                              what="the window")
        wait_for(lambda: self.browser.screenshot()(*self.at(DIAGRAM)) == PALE_YELLOW,
                 what="the first paint")

    def at(self, point):
        """Where a point of the window lies in the page."""
        left, top = self.browser.run(
            "const r = document.querySelector('#tela canvas').getBoundingClientRect();"
            "return [Math.round(r.left), Math.round(r.top)];")
        return left + point[0], top + point[1]

    def diagram(self):
        """The diagram's pixels as the page shows them."""
        return self.browser.screenshot().region(*self.at(DIAGRAM), *DIAGRAM_SIZE)

    def spots(self):
        return spots(self.browser.screenshot(), self.at(DIAGRAM))

    def click(self, point):
        """Clicks a point of the window, as a person does with the mouse."""
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(*self.at(point)).click()
        actions.perform()

    def keys(self, *keys):
        """Keys pressed one after the other, as a person types them; a tuple is a chord,
        its first keys held while the last is pressed."""
        actions = ActionChains(self.browser.driver)
        for key in keys:
            *held, pressed = key if isinstance(key, tuple) else (key,)
            for modifier in held:
                actions.key_down(modifier)
            actions.send_keys(pressed)
            for modifier in reversed(held):
                actions.key_up(modifier)
        actions.perform()

    def text(self, element_id):
        return self.browser.run("return document.getElementById(arguments[0]).textContent",
                                element_id)

    def wait_for_result(self, text):
        try:
            wait_for(lambda: self.text("resultado") == text, timeout=30)
        except AssertionError:
            raise AssertionError(f"the page says {self.text('resultado')!r}, not {text!r}") from None


class PageControlsTestCase(SiteTestCase):
    def start_browser(self, touch=False):
        """Opens the site and waits for the window; with touch, as a phone's browser."""
        self.serve()
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.browser.driver.get(self.server.url)
        self.wait_for_window()
        self.cdp("Accessibility.enable")
        self.cdp("DOM.getDocument")

    def cdp(self, command, **parameters):
        return self.browser.driver.execute_cdp_cmd(command, parameters)

    def tree(self):
        """The nodes of Chromium's accessibility tree that screen readers see, by name."""
        nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
        named = {}
        for node in nodes:
            if node.get("ignored"):
                continue
            name = node.get("name", {}).get("value")
            if name:
                named.setdefault(name, node)
        return named

    def node(self, name):
        node = self.tree().get(name)
        self.assertIsNotNone(node, f"nothing named {name!r} in the accessibility tree")
        return node

    def value(self, name):
        """The control's value as a number, and the text screen readers read for it (Chromium's
        tree names a slider's value text by its number; Orca reads the text, as its own
        test hears)."""
        number = round(self.node(name).get("value", {}).get("value"), 6)  # held as a float
        text = self.browser.run("return document.querySelector(`[aria-label='${arguments[0]}']`)"
                                ".getAttribute('aria-valuetext');", name)
        return number, text

    def box(self, name):
        """The node's box in the page, as screen readers are told it: x, y, width, height."""
        model = self.cdp("DOM.getBoxModel", backendNodeId=self.node(name)["backendDOMNodeId"])
        quad = model["model"]["border"]
        return quad[0], quad[1], quad[2] - quad[0], quad[5] - quad[1]

    def touch(self, kind, point):
        """A finger on a point of the window, as a touch screen reports it."""
        self.touch_page(kind, *self.at(point))

    def touch_page(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, point):
        self.touch("touchStart", point)
        self.touch("touchEnd", point)

    def tap_element(self, element_id):
        """A finger on the middle of the page's element of this id."""
        x, y = self.browser.run(f"const r = document.getElementById({element_id!r})"
                                ".getBoundingClientRect();"
                                "return [r.left + r.width / 2, r.top + r.height / 2];")
        self.touch_page("touchStart", x, y)
        self.touch_page("touchEnd", x, y)

    def focused(self):
        return self.browser.run("const e = document.activeElement;"
                                " return e && e.getAttribute('aria-label');")

    def wait_for_value(self, name, value):
        wait_for(lambda: self.value(name) == value, timeout=30,
                 what=f"{name!r} to hold {value!r}, not {self.value(name)!r}")
