# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The teacher's page as a teacher uses it: a challenge for each group, printed with
Chromium's own print to PDF, each QR code read back from the printed page with a real QR
reader and opened as a student's phone opens it, and the answer key checked against what
the window then shows and what the notebook's fit finds."""

import base64
import json
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
from urllib.parse import parse_qs, urlsplit

import readme
from browser import Browser
from test_notebook import NotebookPageTestCase
from xsession import wait_for

# A name as a teacher may type one, which must stay text.
SLY_NAME = "<img src=x onerror=window.invadido=1>"


class TeacherPageTest(NotebookPageTestCase):
    def setUp(self):
        self.start_browser()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="espelho-professor-"))
        self.addCleanup(shutil.rmtree, self.folder)

    def open_teachers_page(self):
        self.browser.driver.get(self.server.url + "professor.html")
        # A page that cannot make codes says so, and the test ends there, not at a timeout.
        self.browser.wait_for("return document.querySelectorAll('#entradas tbody tr').length == 4"
                              " || document.getElementById('problema').textContent",
                              what="the teacher's form")
        self.assertEqual(self.text("problema"), "", "the page makes no codes")

    def type_into(self, element_id, text):
        field = self.browser.driver.find_element("id", element_id)
        field.clear()
        field.send_keys(text)

    def prepare(self):
        self.browser.driver.find_element("id", "preparar").click()

    def key(self):
        """The answer key's rows, by the code's characters: the row's cells."""
        rows = self.browser.run(
            "return [...document.querySelectorAll('#gabarito tbody tr')]"
            ".map(r => [...r.cells].map(c => c.textContent));")
        return {row[1].replace(" ", ""): row for row in rows}

    def printed(self):
        """The page printed to PDF as Chromium prints it: each page's text and the QR codes
        a reader finds in its image."""
        pdf = self.folder / "desafio.pdf"
        pdf.write_bytes(base64.b64decode(self.cdp("Page.printToPDF", printBackground=True)["data"]))
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        sheets = []
        for page in range(1, pages + 1):
            text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", pdf,
                                   "-"], capture_output=True, text=True, check=True).stdout
            # At a printer's 300 dpi (at 150 a reader may miss one of a sheet's nine codes),
            # with grey edges and as a laser prints, every dot black or white, and at 200:
            # at any one of them zbar missed one code of a class of twenty in up to one class
            # in ten, at all three in none of thirty, as a phone that misses a code reads it
            # again from nearer or farther.
            found = []
            for dpi, smooth in ((300, "yes"), (300, "no"), (200, "no")):
                image = self.folder / f"page-{page}-{dpi}-{smooth}"
                subprocess.run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", str(dpi),
                                "-png", "-aa", smooth, "-aaVector", smooth, "-singlefile", pdf,
                                image], check=True)
                # zbarimg ends with 4 when it finds no code.
                read = subprocess.run(["zbarimg", "--quiet", "--raw", f"{image}.png"],
                                      capture_output=True, text=True)
                self.assertIn(read.returncode, (0, 4), read.stderr)
                found += [code for code in read.stdout.split() if code not in found]
            sheets.append((text, found))
        return sheets

    def test_each_printed_code_opens_its_groups_hidden_speed_with_the_keys_ds(self):
        self.open_teachers_page()
        # The speed hidden, a value for each group from 2,000 to 3,000; d as a teacher types
        # it, with a point.
        self.assertTrue(self.browser.run("return document.getElementById('esconder-vluz').checked"))
        self.type_into("valor-vluz", "2,000")
        self.type_into("ate-vluz", "3,000")
        self.type_into("valor-d", "10.5")
        self.type_into("grupos", "3")
        self.type_into("nomes", f"Ana\n{SLY_NAME}")
        self.prepare()
        self.browser.wait_for("return document.querySelectorAll('.grupo').length == 3",
                              what="the groups' codes")
        self.assertEqual(self.text("problema"), "")
        key = self.key()
        self.assertEqual(len(key), 3)
        self.assertEqual([row[0] for row in key.values()], ["Ana", SLY_NAME, "Grupo 3"])
        self.assertEqual(self.browser.run("return [window.invadido, document.querySelectorAll("
                                          "'.grupo img, #gabarito img').length]"), [None, 0])
        self.assertEqual(self.text("gabarito-montagem"),
                         "Montagem: d (m) = 10,500; R (m) = 4,800; H (m) = 0,200; f ao abrir = 0 Hz.")

        sheets = self.printed()
        self.assertEqual(len(sheets), 2, "a sheet of codes and one of the key")
        (codes_text, links), (key_text, none) = sheets
        # The codes on one sheet, the key on the next, and no code on the key's.
        self.assertNotIn("Gabarito", codes_text)
        self.assertIn("Gabarito", key_text)
        self.assertEqual(none, [])
        self.assertEqual(len(links), 3)
        for link in links:
            parts = urlsplit(link)
            self.assertEqual(f"{parts.scheme}://{parts.netloc}/", self.server.url)
            query = parse_qs(parts.query)
            self.assertNotIn("vluz", query)
            self.assertEqual(query["d"], ["10.5"])
            (code,) = query["desafio"]
            name, spaced, speed, at_360, at_720, expected = key[code]
            self.assertIn(spaced, codes_text)
            self.assertRegex(speed, r"^[23],\d{3}$")
            low, high = (float(end.replace(",", ".")) for end in expected.split(" a "))
            self.assertTrue(low < float(speed.replace(",", ".")) < high, expected)
            # Nothing a student gets shows the speed.
            self.assertNotIn(speed, codes_text)
            self.assertNotIn(speed.replace(",", "."), link)
            with self.subTest(name):
                # The dial turned to the key's frequencies, as a later f of the link turns it.
                for f, ds in ((360, at_360), (720, at_720)):
                    self.browser.driver.get(f"{link}&f={f}")
                    self.wait_for_window()
                    self.wait_for_result(f"dS = {ds} centímetros")
                self.assertEqual(self.browser.run(
                    "const f = document.querySelector('#controles input');"
                    " return [f.value, f.getAttribute('aria-label')];"),
                    ["?", "velocidade da luz, desconhecida"])
                self.assertFalse(self.browser.run("return document.getElementById('desafio').hidden"))

    def test_a_class_of_groups_each_with_its_own_value_and_a_whole_card(self):
        self.open_teachers_page()
        groups = 20  # more cards than one sheet holds
        for field, value in (("valor-vluz", "2,981"), ("ate-vluz", "3,000"),
                             ("grupos", str(groups))):
            self.type_into(field, value)
        self.prepare()
        self.browser.wait_for(f"return document.querySelectorAll('.grupo').length == {groups}",
                              what="the groups' codes")
        key = self.key()
        # Twenty values for twenty groups: each its own.
        self.assertEqual(len({row[2] for row in key.values()}), groups)
        # Each code in groups of four, as the program and the notebook read it.
        for code, row in key.items():
            self.assertRegex(row[1], r"^\w{4}( \w{4})+$")
        sheets = self.printed()
        self.assertGreater(len([links for _, links in sheets if links]), 1)
        self.assertTrue([text for text, links in sheets if "Gabarito" in text and not links])
        # Each group's name, code and QR code on one sheet, and on no other.
        on_sheet = {}
        for number, (text, links) in enumerate(sheets):
            for link in links:
                (code,) = parse_qs(urlsplit(link).query)["desafio"]
                name, spaced = key[code][:2]
                self.assertIn(name, text)
                self.assertIn(spaced, text)
                self.assertNotIn(code, on_sheet)
                on_sheet[code] = number
        self.assertEqual(set(on_sheet), set(key))

    def test_one_value_for_every_group_and_the_notebooks_fit_finds_it(self):
        self.open_teachers_page()
        for field, value in (("valor-vluz", "2,718"), ("ate-vluz", ""), ("valor-d", "10"),
                             ("valor-H", "0,25"), ("grupos", "2")):
            self.type_into(field, value)
        # The notebook shows c, as the teacher chooses here.
        self.browser.run("document.getElementById('mostra').value = '0';")
        # As the school's site has it, which the sheets link to.
        self.type_into("endereco", "https://escola.example/espelho/?f=9#x")
        self.prepare()
        self.browser.wait_for("return document.querySelectorAll('.grupo').length == 2",
                              what="the groups' codes")
        # The same value for both groups, each in a code of its own.
        key = self.key()
        self.assertEqual(len(key), 2)
        for row in key.values():
            # A careful class's range: without the eyepiece, the window's dS's last figure.
            self.assertEqual(row[2:], ["2,718", "0,168106", "0,336213", "2,715 a 2,721"])
        code = next(iter(key))
        link = self.browser.run("return document.querySelector('.grupo a').href")
        self.assertEqual(link, f"https://escola.example/espelho/?desafio={code}&d=10&R=4.8&H=0.25&f=0")
        link = link.replace("https://escola.example/espelho/", self.server.url)
        # A student's three readings, the speed found to the figures the key prints.
        for f, ds in ((360, "0,168106"), (720, "0,336213"), (1080, "0,504319")):
            self.browser.driver.get(f"{link}&f={f}")
            self.wait_for_window()
            self.wait_for_result(f"dS = {ds} centímetros")
            self.record()
        self.wait_for_rows(3)
        self.assertEqual([r[1] for r in self.rows()], ["?", "?", "?"])
        wait_for(lambda: self.text("velocidade") == "c = 2,718 ± 0,000 × 10⁸ m/s", timeout=30,
                 what=f"the fit's speed, not {self.text('velocidade')!r}")

    def answer(self, text, phone=False):
        """Types an answer in the notebook and checks it: what the notebook tells."""
        before = self.text("veredito")
        self.type_into("resposta", text)
        if phone:
            self.browser.run("document.getElementById('conferir').scrollIntoView();")
            self.tap_element("conferir")
        else:
            self.press("conferir")
        wait_for(lambda: self.text("veredito") not in ("", before), timeout=30,
                 what="the answer's check")
        return self.text("veredito")

    def verdicts(self):
        """The answers' table, a row of cells a receipt."""
        return self.browser.run("return [...document.querySelectorAll('#respostas tbody tr')]"
                                ".map(r => [...r.cells].map(c => c.textContent));")

    def answers(self):
        self.press("conferir-respostas")
        return self.verdicts()

    def save_class(self):
        """The class's file as "Salvar a turma" saves it."""
        downloads = self.folder / "downloads"
        downloads.mkdir(exist_ok=True)
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
        self.press("salvar-turma")
        return wait_for(lambda: [path for path in downloads.glob("turma-*.json")
                                 if path.stat().st_size], what="the class's file")[0]

    def open_class(self, path):
        self.browser.driver.find_element("id", "abrir-turma").send_keys(str(path))
        wait_for(lambda: self.text("turmas").startswith(("Turma aberta", path.name)), timeout=30,
                 what=f"the class opened, not {self.text('turmas')!r}")
        return self.text("turmas")

    def test_three_groups_answer_and_only_their_class_file_judges_them(self):
        self.open_teachers_page()
        for field, value in (("valor-vluz", "2,000"), ("ate-vluz", "3,000"), ("grupos", "3"),
                             ("turma", "1º A"), ("nomes", "Ana\nBruno\nCarla")):
            self.type_into(field, value)
        self.prepare()
        self.browser.wait_for("return document.querySelectorAll('.grupo').length == 3",
                              what="the groups' codes")
        self.assertEqual(self.text("gabarito-turma"), "Turma: 1º A.")
        class_file = self.save_class()
        key = self.key()
        links = self.browser.run("return [...document.querySelectorAll('.grupo a')].map(a => a.href)")
        # Each group's answers, off the hidden value by these, and the verdict of the last.
        verdicts = {"right": ("dentro da sua incerteza", "dentro da incerteza", [0.004]),
                    "wrong": ("fora: revejam as medidas", "fora", [0.1]),
                    "at the third try": ("dentro de duas vezes a sua incerteza",
                                         "dentro de duas incertezas", [0.2, 0.1, 0.015])}
        receipts = {}
        handed = {}
        speeds = {}
        for link, how in zip(links, verdicts):
            code = parse_qs(urlsplit(link).query)["desafio"][0]
            speed = speeds[how] = key[code][2]
            hidden = re.compile(rf"(?<![\d.,]){speed.replace(',', '[.,]')}0*(?!\d)")
            with self.subTest(how):
                # The first group's link on a phone, its answer checked with a finger.
                phone = how == "right"
                if phone:
                    self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
                    self.cdp("Emulation.setDeviceMetricsOverride", width=360, height=740,
                             deviceScaleFactor=2, mobile=True, screenWidth=360, screenHeight=740)
                    self.addCleanup(self.browser.driver.execute_cdp_cmd,
                                    "Emulation.clearDeviceMetricsOverride", {})
                for f in (720, 1080):
                    self.browser.driver.get(f"{link}&f={f}")
                    if phone:
                        # Scaled, the screenshot's pixels are not the page's, which the
                        # first paint's test reads.
                        self.browser.wait_for("return document.getElementById('carregando').hidden"
                                              " && !document.getElementById('caderno').hidden",
                                              what="the page")
                    else:
                        self.wait_for_window()
                    self.record()
                self.wait_for_rows(2)
                # The default for a challenge: the slope and its uncertainty, no c.
                wait_for(lambda: "±" in self.text("inclinacao"), timeout=30, what="the slope")
                self.assertEqual(self.text("velocidade"), "")
                self.assertIsNone(hidden.search(self.everything_shown()))
                for attempt, off in enumerate(verdicts[how][2], start=1):
                    answer = float(speed.replace(",", ".")) + off
                    told = self.answer(f"{answer:.3f}".replace(".", ",") + " ± 0,010", phone)
                    self.assertTrue(told.startswith(f"Tentativa {attempt} de 3: "), told)
                self.assertTrue(told.startswith(f"Tentativa {attempt} de 3: {verdicts[how][0]}."),
                                told)
                receipts[how] = re.search(r"Comprovante: ([0-9A-Z ]+)\.$", told)[1]
                self.assertTrue(receipts[how].replace(" ", "").startswith(code), told)
                # And as a link, for a message to the teacher.
                handed[how] = self.browser.run(
                    "return document.getElementById('comprovante-linha').hidden"
                    " || document.getElementById('comprovante-link').href")
                shown = self.everything_shown()
                stored = self.browser.run("return localStorage.getItem('espelho.caderno')")
                self.assertIsNone(hidden.search(shown), hidden.search(shown))
                self.assertIsNone(hidden.search(stored), stored)
                # The next group's notebook is a new one.
                self.browser.run("localStorage.removeItem('espelho.caderno');")
                if phone:
                    self.cdp("Emulation.clearDeviceMetricsOverride")
                    self.cdp("Emulation.setTouchEmulationEnabled", enabled=False)

        def judged(rows):
            for (how, receipt), row in zip(receipts.items(), rows):
                code = receipt.replace(" ", "")[:12]
                self.assertEqual(row[:4], ["1º A", key[code][0], key[code][1],
                                           f"{len(verdicts[how][2])}ª"], row)
                self.assertEqual(row[5], f"{speeds[how]} × 10⁸ m/s")
                self.assertEqual(row[7], verdicts[how][1], row)

        # Back on the teacher's page in the browser that prepared the class: each receipt
        # judged with its group's name, and one character changed in one told.
        self.open_teachers_page()
        wrong = receipts["wrong"]
        slip = wrong[:-1] + ("2" if wrong[-1] != "2" else "3")
        self.type_into("comprovantes", "\n".join([*receipts.values(), slip]))
        rows = self.answers()
        self.assertEqual(len(rows), 3, rows)
        judged(rows)
        self.assertEqual(self.text("conferencia-aviso"),
                         f"Comprovante ilegível, confira a digitação: {slip}")

        # In a browser that never prepared it, as a group that opens the teacher's page has:
        # no verdict, and nothing of the hidden values, with what to do.
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.open_teachers_page()
        self.assertEqual(self.text("turmas"), "Nenhuma turma guardada neste navegador.")
        # And a receipt of an earlier version, as docs/links.md showed one, told as such.
        self.type_into("comprovantes", "\n".join([*receipts.values(), "9NYX HC5F W4NR RVAB 92CQ 2"]))
        self.assertEqual(self.answers(), [])
        self.assertEqual(self.text("conferencia-aviso"), "\n".join([
            *(f"{receipt[:14]}…: este comprovante é de um desafio que esta página não preparou:"
              " abra o arquivo da turma." for receipt in receipts.values()),
            "9NYX HC5F W4NR…: este comprovante é de uma versão anterior do espelho, que esta"
            " página não confere."]))
        shown = self.everything_shown()
        for speed in speeds.values():
            self.assertNotRegex(shown, rf"(?<![\d.,]){speed.replace(',', '[.,]')}0*(?!\d)")

        # A damaged file, or another program's, opens nothing; nor one whose value a student
        # wrote in to have it judged, which its code does not hide.
        guessed = json.loads(class_file.read_text())
        guessed["grupos"][0]["valores"][0] = round(guessed["grupos"][0]["valores"][0] + 0.1, 3)
        for name, text, told in (
                ("turma-editada.json", class_file.read_text().replace('"codigo": "', '"codigo": "2', 1),
                 "o arquivo da turma está danificado"),
                ("turma-chutada.json", json.dumps(guessed), "o arquivo da turma está danificado"),
                ("outro.json", '{"programa": "outro"}',
                 "o arquivo não é um arquivo de turma do espelho"),
                ("turma-nova.json", class_file.read_text().replace('"versao": 1', '"versao": 2'),
                 "o arquivo é de uma versão do espelho que esta página não conhece")):
            with self.subTest(told):
                damaged = self.folder / name
                damaged.write_text(text)
                self.assertEqual(self.open_class(damaged),
                                 f"{name}: {told}; nada dele foi aberto. Nenhuma turma guardada"
                                 " neste navegador.")
                self.assertEqual(self.answers(), [])

        # The class's file opened there: the names, and the same verdicts.
        self.assertEqual(self.open_class(class_file), "Turma aberta: 1º A. Turmas guardadas neste"
                                                      " navegador: 1º A (3 grupos).")
        self.assertEqual(len(self.key()), 3)
        judged(self.answers())
        # And kept: the receipts handed in as links to the page, pasted, and a later visit
        # opened at one.
        self.assertEqual(list(handed.values()), [
            f"{self.server.url}professor.html#comprovante={receipt.replace(' ', '')}"
            for receipt in receipts.values()])
        self.type_into("comprovantes", "\n".join(handed.values()))
        judged(self.answers())
        self.browser.driver.get(handed["right"])
        self.browser.wait_for("return document.querySelectorAll('#respostas tbody tr').length == 1",
                              what="the linked receipt judged")
        judged(self.verdicts())
        # What the notebook refuses to check, the page refuses to judge, as an edited receipt
        # would carry it: 2,400 ± 262,121, and no uncertainty.
        judge = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "Desafio().then(d => done([d.judge(0, 2.4, 2400, 262121), d.judge(0, 2.4, 2400, 0),"
            " d.judge(0, 2.4, 2400, 8)].map(j => j.checkable)));")
        self.assertEqual(judge, [False, False, True])
        # Several receipts in one link.
        self.browser.driver.get(self.server.url + "professor.html#" + "&".join(
            f"comprovante={receipt.replace(' ', '')}" for receipt in receipts.values()))
        self.browser.wait_for("return document.querySelectorAll('#respostas tbody tr').length == 3",
                              what="the linked receipts judged")
        judged(self.verdicts())

    def test_lab_mode_and_its_scatter_ride_in_the_codes_the_key_and_the_class_file(self):
        self.open_teachers_page()
        for field, value in (("valor-vluz", "2,5"), ("ate-vluz", ""), ("grupos", "2"),
                             ("turma", "Laboratório")):
            self.type_into(field, value)
        self.browser.driver.find_element("id", "ocular").click()
        self.browser.run("document.getElementById('ruido').value = '2';")
        self.prepare()
        self.browser.wait_for("return document.querySelectorAll('.grupo').length == 2",
                              what="the groups' codes")
        key = self.key()
        # A careful class's range with the eyepiece at a poor lab's scatter.
        for row in key.values():
            self.assertEqual(row[2], "2,500")
            self.assertEqual(row[-1], "2,375 a 2,625")
        setup = self.text("gabarito-montagem")
        self.assertTrue(setup.endswith("medida com a ocular, dispersão: a de um laboratório"
                                       " ruim."), setup)
        # Each code carries the lab mode and the scatter as chosen, and the notebook's slope.
        modes = self.browser.driver.execute_async_script(
            "const [codes, done] = arguments;"
            "Desafio().then(d => done([d.mode(true, 2, 1), ...codes.map(c => d.challenge(c).mode)]));",
            list(key))
        self.assertEqual(modes, [modes[0]] * 3)
        link = self.browser.run("return document.querySelector('.grupo a').href")
        class_file = self.save_class()
        self.browser.driver.get(link)
        self.wait_for_result("dS: meça com a ocular")
        self.assertFalse(self.browser.run("return document.getElementById('ocular').hidden"))
        # And the class's file, opened in another browser, shows the same key.
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.open_teachers_page()
        self.open_class(class_file)
        self.assertEqual(self.key(), key)
        self.assertEqual(self.text("gabarito-montagem"), setup)

    def test_the_pages_example_receipt_is_what_they_say(self):
        """docs/links.md's receipt, its length and its link, and the manual's length, read by
        the teacher's page's own module."""
        pages = readme.text()
        found = re.search(r'receipt \("comprovante"\), (\d+) characters read in groups of four,'
                          r' such as\s+`([0-9A-Z ]+)` \(an answer of (\d+),(\d+) ± (\d+),(\d+) to'
                          r'\s+`([0-9A-Z]{12})`, the\s+first try\)', pages)
        self.assertIsNotNone(found, "docs/links.md's example receipt")
        length, receipt, whole, part, u_whole, u_part, code = found.groups()
        self.assertEqual(len(receipt.replace(" ", "")), int(length))
        self.assertRegex(receipt, r"^(\w{4} )+\w{4}$")
        link = re.search(r"`professor\.html#comprovante=([0-9A-Z]+)`", pages)[1]
        self.assertEqual(link, receipt.replace(" ", ""))
        with open(os.path.join(readme.ROOT, "packaging", "espelho.1"), encoding="utf-8") as page:
            self.assertIn(f"receipt of {length} characters", page.read())
        self.open_teachers_page()
        read = self.browser.driver.execute_async_script(
            "const [receipt, done] = arguments; Desafio().then(d => done(d.receipt(receipt)));",
            receipt)
        self.assertEqual(read, {"code": code, "older": False, "attempt": 1,
                                "value": int(whole + part), "uncertainty": int(u_whole + u_part)})

    def test_what_no_challenge_can_be_is_told(self):
        self.open_teachers_page()
        cases = [
            ([("ate-vluz", "3,5")], "vluz (até) deve estar entre 0,001 e 3; recebido: 3,5"),
            ([("valor-d", "abc")], "d deve estar entre 0 e 99; recebido: abc"),
            ([("grupos", "41")], "o número de grupos deve ser um número inteiro de 1 a 40;"
                                 " recebido: 41"),
            ([("ate-vluz", "1")], 'vluz: o valor "até" deve ser maior que o primeiro'),
            # The sheets link only to a web page.
            ([("endereco", "javascript:alert(1)")], "o endereço deve começar com http:// ou"
                                                    " https://; recebido: javascript:alert(1)"),
        ]
        for fields, told in cases:
            with self.subTest(told):
                self.open_teachers_page()
                for field, value in fields:
                    self.type_into(field, value)
                self.prepare()
                wait_for(lambda: self.text("problema") == told, timeout=30,
                         what=f"{told!r}, not {self.text('problema')!r}")
                self.assertTrue(self.browser.run("return document.getElementById('codigos').hidden"))
        # vluz is hidden when the page opens: a click shows it, the others' hide them.
        for what, clicked in (("nothing hidden", ["vluz"]), ("all four hidden", ["d", "R", "H"])):
            with self.subTest(what):
                self.open_teachers_page()
                for name in clicked:
                    self.browser.driver.find_element("id", f"esconder-{name}").click()
                self.prepare()
                wait_for(lambda: self.text("problema")
                         == "um desafio esconde vluz, d, R ou H, até três deles", timeout=30,
                         what=f"the rule, not {self.text('problema')!r}")
                self.assertTrue(self.browser.run("return document.getElementById('codigos').hidden"))

    def test_an_address_no_students_device_opens_is_told_with_what_to_type(self):
        # Opened as docs/web.md says, at this machine's own address.
        self.open_teachers_page()
        self.assertTrue(self.server.url.startswith("http://127.0.0.1:"), self.server.url)
        instead = ("Escreva o endereço deste computador na rede da escola, como"
                   " http://192.168.0.10:8000/, ou o do site da escola.")
        own = urlsplit(self.server.url).netloc
        cases = [
            (None, f"Os aparelhos dos alunos não abrem {own}: nesse endereço, cada aparelho"
                   f" encontra a si mesmo, e não este computador. {instead}"),
            ("http://192.168.0.10:8000/", ""),
            ("http://localhost:8000/espelho/", "Os aparelhos dos alunos não abrem localhost:8000"),
            ("https://escola.example/espelho/", ""),
            ("http://[::1]:8000/", "Os aparelhos dos alunos não abrem [::1]:8000"),
            ("file:///home/professor/espelho/index.html",
             "Esta página foi aberta de um arquivo, que os aparelhos dos alunos não têm"),
        ]
        for typed, told in cases:
            with self.subTest(typed=typed):
                if typed:
                    self.type_into("endereco", typed)
                wait_for(lambda: self.text("endereco-aviso").startswith(told)
                         and bool(told) == bool(self.text("endereco-aviso")), timeout=30,
                         what=f"{told!r}, not {self.text('endereco-aviso')!r}")
        # The field names its warning to a screen reader.
        self.assertEqual(self.browser.run(
            "return document.getElementById('endereco').getAttribute('aria-describedby')"),
            "endereco-aviso")

    def test_the_form_and_the_codes_fit_a_phones_width(self):
        # DejaVu Sans, all a Debian machine without other fonts has, is wider than the
        # Liberation Sans that stands in for Arial, or a phone's Roboto.
        for fonts in (None, "/usr/share/fonts/truetype/dejavu"):
            with self.subTest(fonts=fonts or "this machine's"):
                if fonts:
                    self.browser = Browser(fonts=fonts)
                    self.addCleanup(self.browser.close)
                self.cdp("Emulation.setDeviceMetricsOverride", width=360, height=780,
                         deviceScaleFactor=2, mobile=True)
                self.open_teachers_page()
                self.prepare()
                self.browser.wait_for("return !document.getElementById('codigos').hidden",
                                      what="the groups' codes")
                self.assertEqual(self.browser.run(
                    "return [document.documentElement.scrollWidth, innerWidth]"), [360, 360])

    def test_the_page_works_without_a_network_after_a_visit(self):
        self.open_teachers_page()
        wait_for(lambda: self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "caches.keys().then(names => Promise.all(names.map(n => caches.open(n)"
            ".then(c => c.match('desafio.wasm'))))).then(found => done(found.some(Boolean)));"),
            timeout=60, what="the teacher's page kept")
        self.server.stop()
        self.open_teachers_page()
        self.type_into("grupos", "1")
        self.prepare()
        self.browser.wait_for("return document.querySelectorAll('.grupo svg').length == 1",
                              what="a group's code without a network")
