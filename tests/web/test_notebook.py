# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The lab notebook on the page, in Chromium: readings recorded from the keyboard and by
touch, the table, the graph and its fit, the clipboard and the CSV file, the browser's
storage through a reload, a damaged entry and two tabs, and a phone's screen either way up."""

import json
import os
import re
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page import PageControlsTestCase
from xsession import wait_for

HEADER = "Medida\tvluz (10⁸ m/s)\td (m)\tR (m)\tH (m)\tf (Hz)\tdS (cm)\n"
AT_72 = ["1", "3,000", "15,000", "4,800", "0,200", "72", "0,0452389"]
AT_1080 = ["2", "3,000", "15,000", "4,800", "0,200", "1080", "0,678584"]


class NotebookPageTestCase(PageControlsTestCase):
    def open_at(self, query):
        self.browser.driver.get(self.server.url + query)
        self.wait_for_window()

    def rows(self):
        return self.browser.run(
            "return [...document.querySelectorAll('#medidas-linhas tr')]"
            ".map(r => [...r.cells].slice(0, 7).map(c => c.textContent));")

    def wait_for_rows(self, count):
        wait_for(lambda: len(self.rows()) == count, timeout=30,
                 what=f"{count} rows, not {self.rows()}")

    def record(self):
        """Ctrl+Enter, with the focus wherever it is."""
        ActionChains(self.browser.driver).key_down(Keys.CONTROL).send_keys(Keys.ENTER) \
            .key_up(Keys.CONTROL).perform()

    def told(self):
        return self.text("caderno-estado").replace("\u200b", "")

    def everything_shown(self):
        """The page as a student can look into it: its text, each element's attributes and
        each field's value, and the tree screen readers read."""
        page = self.browser.run(
            "return document.body.innerText + ' ' + [...document.querySelectorAll('*')]"
            ".map(e => [...e.attributes].map(a => a.value).join(' ') + ' ' + (e.value ?? ''))"
            ".join(' ');")
        return page + " " + json.dumps(self.cdp("Accessibility.getFullAXTree"))

    def hidden_sideways(self, cells="#medidas tbody tr:first-child td"):
        """The text of the cells that the table's box cuts at its sides."""
        return self.browser.run(
            "const box = document.querySelector('.tabela').getBoundingClientRect();"
            f"return [...document.querySelectorAll({cells!r})].filter(cell => {{"
            "  const r = cell.getBoundingClientRect();"
            "  return r.left < box.left || r.right > box.right; }).map(cell => cell.textContent);")

    def press(self, element_id):
        button = self.browser.driver.find_element("id", element_id)
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to(button).click()
        actions.perform()


class NotebookTest(NotebookPageTestCase):
    def setUp(self):
        self.start_browser()

    def test_ctrl_enter_records_a_reading_without_reloading_the_page(self):
        self.open_at("?f=720")
        self.browser.run("window.notReloaded = true;")
        self.record()
        self.wait_for_rows(1)
        self.assertEqual(self.rows(), [["1", "3,000", "15,000", "4,800", "0,200", "720", "0,452389"]])
        wait_for(lambda: self.told() == "Medida 1 registrada: f 720 hertz, dS 0,452389 centímetros",
                 timeout=30, what=f"the reading told, not {self.told()!r}")
        self.assertTrue(self.browser.run("return window.notReloaded === true"))
        button = self.browser.driver.find_element("id", "registrar")
        self.assertEqual(button.get_attribute("aria-keyshortcuts"), "Control+Enter")
        self.assertIn("Ctrl+Enter", button.get_attribute("title"))
        self.assertIn("Ctrl+Enter", button.text)

    def test_in_a_desktops_browser_the_table_is_whole(self):
        self.cdp("Emulation.setDeviceMetricsOverride", width=1280, height=800,
                 deviceScaleFactor=1, mobile=False)
        self.addCleanup(self.cdp, "Emulation.clearDeviceMetricsOverride")
        self.open_at("?f=720")
        self.record()
        self.wait_for_rows(1)
        self.assertEqual(self.hidden_sideways(), [])
        # A mouse and keys: the shortcut offered.
        self.assertTrue(self.browser.driver.find_element(By.CSS_SELECTOR, "#registrar kbd")
                        .is_displayed())

    def test_table_graph_and_fit_of_readings_kept_through_reloads(self):
        self.open_at("?f=72")
        self.record()
        self.wait_for_rows(1)
        self.open_at("?f=1080")  # a reload: the notebook stays
        self.wait_for_rows(1)
        self.record()
        self.wait_for_rows(2)
        self.assertEqual(self.rows(), [AT_72, AT_1080])
        # Each row's Remover named for its reading, as a screen reader reads it out of the row.
        self.cdp("Accessibility.enable")
        buttons = [node.get("name", {}).get("value")
                   for node in self.cdp("Accessibility.getFullAXTree")["nodes"]
                   if not node.get("ignored") and node.get("role", {}).get("value") == "button"]
        for number in (1, 2):
            self.assertIn(f"Remover a medida {number}", buttons)
        # Shown with symbols, read by a screen reader in words.
        headers = [(header.find_element(By.CSS_SELECTOR, "[aria-hidden=true]").text,
                    header.accessible_name)
                   for header in self.browser.driver.find_elements(By.CSS_SELECTOR, "#medidas th")[:-1]]
        self.assertEqual(headers[6], ("dS (cm)", "dS em centímetros"))
        self.assertEqual(headers[1], ("vluz (10⁸ m/s)", "vluz em 10 elevado a 8 metros por segundo"))
        self.assertEqual(self.text("velocidade"), "c = 3,000 ± 0,000 × 10⁸ m/s")
        self.assertEqual(self.text("ajuste"), "2 de 2 medidas no ajuste.")
        graph = self.browser.run(
            "const g = document.getElementById('grafico');"
            "return [g.getAttribute('role'), g.getAttribute('aria-label'),"
            " g.querySelectorAll('circle.ajustada').length, g.querySelectorAll('line.reta').length,"
            " [...g.querySelectorAll('text')].map(t => t.textContent)];")
        role, label, fitted, lines, texts = graph
        self.assertEqual(role, "img")
        self.assertTrue(label.startswith("Gráfico de dS em centímetros contra f em hertz. 2 de 2"
                                         " medidas no ajuste. Reta pela origem"), label)
        self.assertEqual((fitted, lines), (2, 1))
        # The reading at 1080 Hz right of the one at 72, its larger dS higher up.
        (x72, y72), (x1080, y1080) = self.browser.run(
            "return [...document.querySelectorAll('#grafico circle.ajustada')]"
            ".map(c => [+c.getAttribute('cx'), +c.getAttribute('cy')]);")
        self.assertGreater(x1080, x72)
        self.assertLess(y1080, y72)
        self.assertIn("f (Hz)", texts)
        self.assertIn("0,8", texts)
        # Reached from the graph's input with Tab, as on the desktop.
        self.browser.driver.find_element("id", "eixo").send_keys(Keys.TAB)
        self.assertEqual(self.browser.run("return document.activeElement.id"), "grafico")
        # The fit shown with symbols, read in words.
        self.assertEqual([self.text(line)
                          for line in ("ajuste-falado", "inclinacao-falada", "velocidade-falada")],
                         ["2 de 2 medidas no ajuste.",
                          "inclinação 0,000628319 centímetros por hertz",
                          "c = 3,000 mais ou menos 0,000 vezes 10 elevado a 8 metros por segundo"])
        # Against d, only the last reading is of the same f.
        self.browser.driver.find_element("id", "eixo").send_keys("d")
        wait_for(lambda: self.text("ajuste").startswith("1 de 2 medidas no ajuste"), timeout=30,
                 what="the fit against d")
        self.assertEqual(self.browser.run("return document.querySelectorAll('#grafico circle.fora').length"), 1)

    def test_remove_clear_and_undo(self):
        self.open_at("?f=72")
        self.record()
        self.wait_for_rows(1)
        self.open_at("?f=1080")
        self.record()
        self.wait_for_rows(2)
        self.browser.driver.find_element("css selector", "[data-remover='1']").click()
        self.wait_for_rows(1)
        self.assertEqual(self.rows(), [AT_1080])
        self.assertEqual(self.browser.run("return document.activeElement.dataset.remover"), "2")
        self.press("limpar")
        self.wait_for_rows(0)
        self.press("desfazer")
        self.wait_for_rows(1)
        self.assertEqual(self.rows(), [AT_1080])
        self.assertTrue(self.browser.run("return document.getElementById('desfazer').hidden"))
        wait_for(lambda: self.told() == "1 medida de volta.", timeout=30,
                 what=f"what came back counted, not {self.told()!r}")
        # After a removal, the button chosen removes its own reading.
        self.record()
        self.record()
        self.wait_for_rows(3)
        self.browser.driver.find_element("css selector", "[data-remover='3']").click()
        self.wait_for_rows(2)
        self.assertEqual([row[0] for row in self.rows()], ["2", "4"])

    def test_damaged_entry_is_kept_aside_and_told(self):
        self.open_at("?f=72")
        self.browser.run("localStorage.setItem('espelho.caderno', '{\"medidas\":[{\"n\":1');")
        self.open_at("?f=720")
        notice = self.text("caderno-aviso")
        self.assertTrue(notice.startswith("O caderno salvo não pôde ser lido, e um caderno vazio"
                                          " foi aberto. O que estava salvo foi guardado: no"
                                          " armazenamento do navegador, como espelho.caderno-ilegível-"),
                        notice)
        aside = self.browser.run("return Object.keys(localStorage).filter(k => k.includes('ilegível'))"
                                 ".map(k => localStorage.getItem(k));")
        self.assertEqual(aside, ['{"medidas":[{"n":1'])
        # Set aside once: the next visit, before any reading, finds an empty notebook and
        # nothing to tell.
        self.open_at("?f=720")
        self.assertEqual(self.text("caderno-aviso"), "")
        self.assertEqual(self.browser.run("return Object.keys(localStorage)"
                                          ".filter(k => k.includes('ilegível')).length"), 1)
        self.record()
        self.wait_for_rows(1)

    def test_a_write_the_browser_refuses_is_told_and_kept_in_the_window(self):
        self.open_at("?f=720")
        # The site's storage filled to the last character, as by other pages of the school's
        # site, until the browser refuses more.
        self.browser.run("""
            let n = 0;
            for (let size = 1 << 20; size > 0; size >>= 1) {
              try {
                for (;;) localStorage.setItem(`outra-pagina-${n++}`, "x".repeat(size));
              } catch (e) {}
            }""")
        self.record()
        self.wait_for_rows(1)
        refused = ("Não foi possível salvar o caderno: as medidas ficam só nesta janela até que"
                   " ele possa ser salvo.")
        self.assertEqual(self.text("caderno-aviso"), refused)
        self.assertIsNone(self.browser.run("return localStorage.getItem('espelho.caderno')"))
        # With room again, the next change saves them all.
        self.browser.run("Object.keys(localStorage).filter(k => k.startsWith('outra-pagina-'))"
                         ".forEach(k => localStorage.removeItem(k));")
        self.record()
        self.wait_for_rows(2)
        self.assertEqual(self.text("caderno-aviso"), "")
        stored = json.loads(self.browser.run("return localStorage.getItem('espelho.caderno')"))
        self.assertEqual([reading["n"] for reading in stored["medidas"]], [1, 2])

    def test_two_tabs_keep_one_notebook(self):
        self.open_at("?f=72")
        first = self.browser.driver.current_window_handle
        self.browser.driver.switch_to.new_window("tab")
        self.open_at("?f=1080")
        self.record()
        self.wait_for_rows(1)
        self.browser.driver.switch_to.window(first)
        self.wait_for_rows(1)
        self.record()
        self.wait_for_rows(2)
        self.assertEqual([row[5] for row in self.rows()], ["1080", "72"])

    def test_table_copied_and_saved_for_a_spreadsheet(self):
        self.open_at("?f=72")
        self.record()
        self.wait_for_rows(1)
        self.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
                 origin=self.server.url.rstrip("/"))
        self.press("copiar-tabela")
        wait_for(lambda: self.told() == "Tabela copiada: cole-a numa planilha.", timeout=30,
                 what="the copy to be told")
        copied = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done(String(e)));")
        self.assertEqual(copied, HEADER + "\t".join(AT_72) + "\n")

        downloads = tempfile.mkdtemp(prefix="espelho-downloads-")
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        self.press("salvar-csv")
        saved = os.path.join(downloads, "medidas.csv")
        wait_for(lambda: os.path.exists(saved), timeout=30, what="medidas.csv")
        with open(saved, "rb") as file:
            self.assertEqual(file.read(), ("\ufeff" + HEADER.replace("\t", ";").replace("\n", "\r\n")
                                           + ";".join(AT_72) + "\r\n").encode())


# A challenge hiding a speed of light of 2,7, as `espelho --desafio vluz=2,7` prints it, and
# 2,7 as anything on a page could write it: "2,7", "2.700", 2.7 as a number.
CHALLENGE = "9NYXHC5FW4NR"
SPEED = re.compile(r"(?<![\d.,])2[.,]70*(?![\d])")


class ChallengeTest(NotebookPageTestCase):
    def setUp(self):
        self.start_browser()

    def test_the_speed_hidden_from_the_page_the_link_and_the_notebooks_table(self):
        self.open_at(f"?desafio={CHALLENGE}&f=720&vluz=1")
        self.wait_for_result("dS = 0,502655 centímetros")
        self.assertEqual(self.browser.run("const h = document.getElementById('desafio');"
                                          " return h.hidden ? null : h.textContent;"),
                         "Desafio: descubra a velocidade da luz pelas suas medidas")
        # Above the window, drawn over nothing of it, and the window on whole pixels.
        heading_bottom, window_top = self.browser.run(
            "return [document.getElementById('desafio').getBoundingClientRect().bottom,"
            " document.querySelector('#tela canvas').getBoundingClientRect().top];")
        self.assertLessEqual(heading_bottom, window_top)
        self.assertEqual(window_top, round(window_top))
        field = ("const f = document.querySelector('#controles input');"
                 " return [f.value, f.readOnly, f.getAttribute('aria-label'),"
                 " f.hasAttribute('aria-valuenow'), f.hasAttribute('aria-valuemax')];")
        hidden = ["?", True, "velocidade da luz, desconhecida", False, False]
        self.assertEqual(self.browser.run(field), hidden)
        self.assertEqual(self.browser.run("return document.getElementById('link').href"),
                         self.server.url + f"?desafio={CHALLENGE}&d=15&R=4.8&H=0.2&f=720")
        self.assertIsNone(SPEED.search(self.everything_shown()))

        # Typed over, it stays as it is.
        self.keys((Keys.CONTROL, "a"), "2", ".", "5", Keys.UP)
        self.record()
        self.wait_for_rows(1)
        self.assertEqual(self.rows(), [["1", "?", "15,000", "4,800", "0,200", "720", "0,502655"]])
        self.assertEqual(self.browser.run(field), hidden)
        table = self.browser.run("return document.getElementById('medidas').outerHTML")
        self.assertIsNone(SPEED.search(table), table)
        # Nor in the browser's storage, which keeps the challenge's code instead.
        stored = self.browser.run("return JSON.stringify(Object.assign({}, localStorage))")
        self.assertIn(CHALLENGE, stored)
        self.assertIsNone(SPEED.search(stored), stored)

    def test_a_mistyped_code_hides_nothing_and_is_told(self):
        slip = CHALLENGE[:-1] + "S"
        self.open_at(f"?desafio={slip}&f=720")
        self.wait_for_result("dS = 0,452389 centímetros")
        self.assertEqual(self.browser.run("return document.getElementById('aviso').textContent"),
                         f"código de desafio inválido: {slip}")
        self.assertTrue(self.browser.run("return document.getElementById('desafio').hidden"))


class PhoneNotebookTest(NotebookPageTestCase):
    def phone(self, width, height):
        self.serve()
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=2, mobile=True, screenWidth=width, screenHeight=height)
        self.browser.driver.get(self.server.url + "?f=720")
        # Scaled, the screenshot's pixels are not the page's, which the first paint's test reads.
        self.browser.wait_for("return document.getElementById('carregando').hidden"
                              " && !document.getElementById('caderno').hidden", what="the page")

    def test_upright_the_notebook_reads_at_12_pixels_and_a_tap_records(self):
        self.phone(360, 740)
        shown = self.browser.run(
            "const size = e => parseFloat(getComputedStyle(e).fontSize) * visualViewport.scale;"
            "return [...document.querySelectorAll('#caderno button, #caderno td, #caderno th,"
            " #ajuste, #velocidade, #caderno label')].map(size);")
        self.assertGreaterEqual(min(shown), 12, shown)
        # A touch screen alone: no keys offered.
        self.assertFalse(self.browser.driver.find_element(By.CSS_SELECTOR, "#registrar kbd")
                         .is_displayed())
        self.browser.run("document.getElementById('registrar').scrollIntoView();")
        self.tap_element("registrar")
        self.wait_for_rows(1)
        # Each reading's f and dS in sight, the other inputs' beside them.
        cut = self.hidden_sideways("#medidas tbody tr:first-child td:nth-child(-n+7)")
        self.assertEqual(cut, [])

    def test_lying_the_whole_window_fits_the_screen(self):
        self.phone(740, 360)
        top, bottom, left, right, scale = self.browser.run(
            "const r = document.querySelector('#tela canvas').getBoundingClientRect();"
            "return [r.top, r.bottom, r.left, r.right, visualViewport.scale];")
        # Scrolled to, to a fraction of a pixel.
        self.assertGreaterEqual(top * scale, -1)
        self.assertLessEqual(bottom * scale, 360)
        self.assertGreaterEqual(left * scale, 0)
        self.assertLessEqual(right * scale, 740)
        # The button that records beside the window, in sight, and a tap on it records
        # without moving the window away.
        button = self.browser.run(
            "const r = document.getElementById('registrar').getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom];")
        self.assertGreaterEqual(button[0], right, button)
        self.assertLessEqual(button[2] * scale, 740, button)
        self.assertLessEqual(button[3] * scale, 360, button)
        self.tap_element("registrar")
        self.wait_for_rows(1)
        self.assertEqual(self.browser.run(
            "return document.querySelector('#tela canvas').getBoundingClientRect().top"), top)
