# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""A teacher's link in Chromium: the address sets the window's inputs, what it cannot set is
told, the page links to the set-up the student has made, and the page works offline, from a
sub-folder and inside another site's page."""

import os
import re
import tempfile
import unittest

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

import readme
from browser import Browser, Server
from page import INPUTS, SITE, PageControlsTestCase
from window import BOX, DIAGRAM, spots_at
from xsession import wait_for

START = ["3,000", "15,000", "4,800", "0,200", "0 hertz"]
LINK_TEXT = "Link desta configuração"

# Addresses as teachers write them and as platforms pass them on, with what the window's
# inputs then hold as screen readers read them (the speed, d, R, H and the dial), the result,
# and what the page's notice says.
ADDRESSES = [
    ("no parameters", "", START, "dS = 0 centímetros", []),
    ("every parameter, commas and points", "?vluz=2,5&d=10&R=3&H=1.0&f=720",
     ["2,500", "10,000", "3,000", "1,000", "720 hertz"], "dS = 0,289529 centímetros", []),
    ("any case and order, rounded, unknown ignored",
     "?F=720&D=10.0004&utm_source=moodle&lang=en",
     ["3,000", "10,000", "4,800", "0,200", "720 hertz"], "dS = 0,301593 centímetros", []),
    ("percent-encoded, repeated", "?d=%31%30&f=72&f=%37%32%30",
     ["3,000", "10,000", "4,800", "0,200", "720 hertz"], "dS = 0,301593 centímetros", []),
    ("out of range, not a number, empty", "?vluz=0.0004&d=abc&H=&f=1081&R=4,25",
     ["3,000", "15,000", "4,250", "0,200", "0 hertz"], "dS = 0 centímetros",
     ["vluz deve estar entre 0,001 e 3 (em 10 elevado a 8 metros por segundo); recebido: 0.0004",
      "d deve estar entre 0 e 99 metros; recebido: abc",
      "H deve estar entre 0 e 99 metros; recebido: (vazio)",
      "f deve ser um número inteiro entre 0 e 1080 hertz; recebido: 1081"]),
    ("markup and a very long value, shown as text",
     "?H=%3Cimg%20src%3Dx%20onerror%3D%22document.title%3D1%22%3E&R=" + "9" * 3000 + "&f=720",
     ["3,000", "15,000", "4,800", "0,200", "720 hertz"], "dS = 0,452389 centímetros",
     ['R deve estar entre 0 e 99 metros; recebido: ' + "9" * 40 + "…",
      'H deve estar entre 0 e 99 metros; recebido: <img src=x onerror="document.title=1">']),
]


class LinkTestCase(PageControlsTestCase):
    def open_address(self, address):
        self.browser.driver.get(address)
        self.wait_for_window()

    def inputs(self):
        """What each input holds, as screen readers read it."""
        return [self.value(name)[1] for name, *_ in INPUTS]

    def notices(self):
        return self.browser.run("const notice = document.getElementById('aviso');"
                                " return notice.hidden ? [] :"
                                " [...notice.children].map(line => line.textContent);")

    def link(self):
        return self.browser.run("return document.getElementById('link').href")

    def grant_clipboard(self, url):
        self.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
                 origin=url.rstrip("/"))

    def click_copy(self):
        """Clicks the button with the mouse, as on a desktop, until the copy is told."""
        button = self.browser.driver.find_element("id", "copiar")
        self.assertEqual(button.text, "Copiar o link")
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to(button).click()
        actions.perform()
        self.browser.wait_for("return document.getElementById('copiado').textContent"
                              " === 'Link copiado.'", what="the copy to be told")

    def clipboard(self):
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(window.clipboardKept || navigator.clipboard).readText().then(done, e => done(String(e)));")


class AddressTest(LinkTestCase):
    def setUp(self):
        self.start_browser()

    def test_address_sets_the_inputs_as_typed_and_tells_what_it_cannot(self):
        for name, query, inputs, result, notices in ADDRESSES:
            with self.subTest(name):
                self.open_address(self.server.url + query)
                self.assertEqual(self.inputs(), inputs)
                self.wait_for_result(result)
                self.assertIn(result, self.text("descricao"))
                self.assertEqual(self.notices(), notices)
                # Nothing of the address became markup: the notice holds its lines alone.
                self.assertEqual(self.browser.run("return document.querySelectorAll('#aviso *').length"
                                                  " + document.images.length"), len(notices))
                self.assertEqual(self.browser.run("return document.title"), "espelho")

    def test_notice_is_an_alert_that_screen_readers_read(self):
        self.open_address(self.server.url + "?d=abc&f=720")
        nodes = {node["nodeId"]: node for node in self.cdp("Accessibility.getFullAXTree")["nodes"]}
        text = self.node("d deve estar entre 0 e 99 metros; recebido: abc")
        roles = []
        while text.get("parentId") in nodes:
            text = nodes[text["parentId"]]
            roles.append(text["role"]["value"])
        self.assertIn("alert", roles)
        # Outside the window: above it, drawn over nothing of it.
        notice_bottom, window_top = self.browser.run(
            "return [document.getElementById('aviso').getBoundingClientRect().bottom,"
            " document.querySelector('#tela canvas').getBoundingClientRect().top];")
        self.assertLessEqual(notice_bottom, window_top)


class ShareLinkTest(LinkTestCase):
    def setUp(self):
        self.start_browser()

    def test_link_follows_the_window_and_opens_the_set_up_again(self):
        self.open_address(self.server.url + "?d=10")
        self.assertEqual(self.link(), self.server.url + "?vluz=3&d=10&R=4.8&H=0.2&f=0")
        # The student turns the dial to its end and sets R.
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,452389 centímetros")
        self.keys((Keys.SHIFT, Keys.TAB), (Keys.SHIFT, Keys.TAB), (Keys.CONTROL, "a"), "2.5")
        self.wait_for_result("dS = 0,24429 centímetros")
        link = self.link()
        self.assertEqual(link, self.server.url + "?vluz=3&d=10&R=2.5&H=0.2&f=1080")

        self.open_address(link)
        self.assertEqual(self.inputs(), ["3,000", "10,000", "2,500", "0,200", "1080 hertz"])
        self.wait_for_result("dS = 0,24429 centímetros")
        self.assertEqual(self.notices(), [])

    def test_link_and_button_come_after_the_inputs_named_for_screen_readers(self):
        self.keys(*[Keys.TAB] * 5)
        self.assertEqual(self.browser.run("return document.activeElement.id"), "link")
        self.keys(Keys.TAB)
        self.assertEqual(self.browser.run("return document.activeElement.id"), "copiar")
        self.assertEqual(self.node(LINK_TEXT)["role"]["value"], "link")
        self.assertEqual(self.node("Copiar o link")["role"]["value"], "button")
        # Below the window, drawn over nothing of it.
        top, window_bottom = self.browser.run(
            "return [document.getElementById('compartilhar').getBoundingClientRect().top,"
            " document.querySelector('#tela canvas').getBoundingClientRect().bottom];")
        self.assertGreaterEqual(top, window_bottom)

    def copy_with_a_click(self):
        self.grant_clipboard(self.server.url)
        self.open_address(self.server.url + "?f=720")
        self.click_copy()
        return self.clipboard()

    def give_a_share_sheet(self):
        """A browser's navigator.share, as Chrome has on Android, Windows and ChromeOS: here
        one that keeps what it is given, in window.shared."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument",
                 source="window.shared = []; navigator.share ="
                        " (data) => { shared.push(data.url); return Promise.resolve(); };")

    def test_button_copies_the_link(self):
        self.assertEqual(self.copy_with_a_click(),
                         self.server.url + "?vluz=3&d=15&R=4.8&H=0.2&f=720")

    def test_button_copies_the_link_without_the_clipboards_interface(self):
        # As on a school's server without https: the page has no navigator.clipboard.
        self.cdp("Page.addScriptToEvaluateOnNewDocument",
                 source="window.clipboardKept = navigator.clipboard;"
                        " delete Navigator.prototype.clipboard;")
        self.assertEqual(self.copy_with_a_click(),
                         self.server.url + "?vluz=3&d=15&R=4.8&H=0.2&f=720")
        # The focus back on the button, where the student pressed it.
        self.assertEqual(self.browser.run("return document.activeElement.id"), "copiar")

    def test_turning_only_the_dial_keeps_the_link_and_its_copy_at_the_dials_frequency(self):
        self.grant_clipboard(self.server.url)
        self.open_address(self.server.url + "?d=10")
        self.keys(*[Keys.TAB] * 4, Keys.END)
        self.wait_for_result("dS = 0,452389 centímetros")
        link = self.server.url + "?vluz=3&d=10&R=4.8&H=0.2&f=1080"
        self.assertEqual(self.link(), link)
        self.click_copy()
        self.assertEqual(self.clipboard(), link)

    def test_button_copies_on_a_desktop_with_a_share_sheet(self):
        # Chrome on Windows or ChromeOS has navigator.share too; with a mouse and no touch
        # screen, the student wants the link on the clipboard.
        self.give_a_share_sheet()
        self.assertEqual(self.copy_with_a_click(),
                         self.server.url + "?vluz=3&d=15&R=4.8&H=0.2&f=720")
        self.assertEqual(self.browser.run("return shared"), [])

    def test_button_opens_a_phones_share_sheet(self):
        # A phone's browser with a share sheet, as Chrome on Android: a touch screen, and
        # navigator.share.
        self.give_a_share_sheet()
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.open_address(self.server.url + "?f=720")
        x, y, text = self.browser.run("const button = document.getElementById('copiar');"
                                      " const r = button.getBoundingClientRect();"
                                      " return [r.x + r.width / 2, r.y + r.height / 2,"
                                      " button.textContent];")
        self.assertEqual(text, "Compartilhar o link")
        self.touch_page("touchStart", x, y)
        self.touch_page("touchEnd", x, y)
        self.assertEqual(self.browser.wait_for("return shared.length && shared",
                                               what="the share sheet"),
                         [self.server.url + "?vluz=3&d=15&R=4.8&H=0.2&f=720"])


class OfflineLinkTest(LinkTestCase):
    def test_link_opens_offline_from_a_sub_folder(self):
        self.serve_in_folder()
        self.open_address(self.server.url + "espelho/")
        self.browser.wait_for("return navigator.serviceWorker.controller !== null",
                              what="the service worker")
        self.browser.driver.get("about:blank")
        self.server.stop()
        self.cdp("Network.enable")
        self.cdp("Network.setCacheDisabled", cacheDisabled=True)
        self.open_address(self.server.url + "espelho/?d=10&f=720&R=abc")
        self.wait_for_result("dS = 0,301593 centímetros")
        self.assertEqual(self.notices(), ["R deve estar entre 0 e 99 metros; recebido: abc"])
        self.assertEqual(self.link(), self.server.url + "espelho/?vluz=3&d=10&R=4.8&H=0.2&f=720")


class EmbeddedTest(LinkTestCase):
    """The README's <iframe> line in a page of another site, as a school's platform shows it."""

    def setUp(self):
        (line,) = [line for line in readme.commands() if line.startswith("<iframe")]
        self.server = Server(SITE)
        self.addCleanup(self.server.stop)
        # Tall enough for the platform's heading and the whole frame. The frame in the page's
        # own process, where the driver sees its accessibility tree: it is of another origin
        # all the same.
        self.browser = Browser(height=800, arguments=["--disable-site-isolation-trials"])
        self.addCleanup(self.browser.close)
        self.frame = re.sub(r'src="[^"]*"', f'src="{self.server.url}?d=10&f=720&H=x"', line.strip())
        self.platform = Server(tempfile.gettempdir(), host="127.0.0.2",
                               pages={"/curso": f"<!DOCTYPE html><title>Curso</title>"
                                                f"<h1>Física</h1><input id=busca autofocus>"
                                                f"{self.frame}"})
        self.addCleanup(self.platform.stop)
        self.open_platform()

    def open_platform(self):
        self.browser.driver.get(self.platform.url + "curso")
        self.enter_frame()
        self.wait_for_window()

    def enter_frame(self):
        self.browser.driver.switch_to.frame(self.browser.driver.find_element("tag name", "iframe"))

    def at(self, point):
        """Where a point of the window lies in the platform's page, from inside the frame."""
        x, y = super().at(point)
        self.browser.driver.switch_to.default_content()
        left, top = self.browser.run("const r = document.querySelector('iframe')"
                                     ".getBoundingClientRect(); return [r.left, r.top];")
        self.enter_frame()
        return x + round(left), y + round(top)

    def click(self, point):
        where = self.at(point)
        self.browser.driver.switch_to.default_content()
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(*where).click()
        actions.perform()
        self.enter_frame()

    def test_embedded_page_opens_the_link_whole_and_takes_clicks_and_keys(self):
        self.wait_for_result("dS = 0,301593 centímetros")
        # The focus stays where the student has it in the platform's page.
        self.browser.driver.switch_to.default_content()
        self.assertEqual(self.browser.run("return document.activeElement.id"), "busca")
        # Tab goes on from there into the window's first input.
        self.keys(Keys.TAB)
        self.enter_frame()
        wait_for(lambda: self.focused() == INPUTS[0][0], timeout=30, what="the focus on the speed")
        self.assertEqual(self.notices(), ["H deve estar entre 0 e 99 metros; recebido: x"])
        # The whole window shows in the frame, without scrolling; the notebook below it is
        # scrolled to.
        self.assertEqual(self.browser.run(
            "const page = document.documentElement;"
            " const window = document.querySelector('#tela canvas').getBoundingClientRect();"
            " return [page.scrollWidth <= innerWidth, window.bottom <= innerHeight];"),
            [True, True])
        # A click on the d box in the platform's page, then keys.
        self.click(BOX["d"])
        self.keys((Keys.CONTROL, "a"), "4", "5")
        self.wait_for_result("dS = 1,35717 centímetros")
        self.assertEqual(self.link(), self.server.url + "?vluz=3&d=45&R=4.8&H=0.2&f=720")
        wait_for(lambda: spots_at(self.spots(), [205, 283]), timeout=30,
                 what="the spots for d = 45 m")

    def test_copy_button_copies_inside_the_platforms_frame(self):
        # The line's allow= lets the frame write the clipboard; the test reads it from the
        # platform's page.
        self.grant_clipboard(self.platform.url)
        self.click_copy()
        self.browser.driver.switch_to.default_content()
        self.assertEqual(self.clipboard(), self.server.url + "?vluz=3&d=10&R=4.8&H=0.2&f=720")

    def test_screen_readers_and_fingers_reach_the_embedded_page(self):
        frame = self.cdp("Page.getFrameTree")["frameTree"]["childFrames"][0]["frame"]["id"]
        nodes = self.cdp("Accessibility.getFullAXTree", frameId=frame)["nodes"]
        roles = {}
        for node in nodes:
            if not node.get("ignored") and node.get("name", {}).get("value"):
                roles.setdefault(node["name"]["value"], node["role"]["value"])
        for name, role, *_ in INPUTS:
            self.assertEqual(roles.get(name), role, name)
        self.assertEqual(roles.get(LINK_TEXT), "link")
        notice = "H deve estar entre 0 e 99 metros; recebido: x"
        self.assertIn(notice, roles)
        self.assertIn("alert", [node["role"]["value"] for node in nodes])

        # A phone: a tap on the R box puts the focus in its field, where the keyboard types.
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.browser.driver.switch_to.default_content()
        self.open_platform()
        self.tap(BOX["R"])
        wait_for(lambda: self.focused() == "R, em metros", timeout=30, what="the focus on R")
        self.cdp("Input.insertText", text="9,8")
        self.wait_for_result("dS = 0,603186 centímetros")


@unittest.skipUnless(os.environ.get("ESPELHO"), "no Linux build to compare with: configure the web"
                     " build with -DESPELHO_LINUX_BINARY=path/to/espelho, as ./test does")
class LinuxLinkTest(LinkTestCase):
    def test_the_same_link_draws_the_same_window_in_the_program_and_the_page(self):
        link = "?vluz=2.5&d=10&R=3&H=1&f=720&d=12,5"
        self.serve()
        app = self.start(self.server.url + link)
        self.open_address(self.server.url + link)
        self.wait_for_result("dS = 0,361911 centímetros")
        linux = app.frame().region(*DIAGRAM, 370, 360)
        wait_for(lambda: self.diagram() == linux, timeout=30, what="the Linux window's diagram")
        self.close(app)


if __name__ == "__main__":
    unittest.main()
