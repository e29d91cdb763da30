# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The page with the Orca screen reader, as a blind student uses it: Chromium with a window in a
real X server, its accessibility tree on the accessibility bus, the real Orca reading it, and
the keys pressed as a person presses them.

Runs inside its own D-Bus session (dbus-run-session), whose bus starts the accessibility bus on
demand."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from browser import Server
from screenreader import (ORCA_WORDS, Orca, PortugueseVoiceMixin, enable_screen_reader,
                          portuguese_voice)
from page import SITE
from xsession import XSession, wait_for


# Orca's own words in each session's language, as on the desktop, and a slider's; the page's
# are Portuguese in both. The browser asks for pages in the session's language.
WORDS = {
    "C.UTF-8": {**ORCA_WORDS["C.UTF-8"], "slider": "horizontal slider",
                "languages": "en-US,en"},
    "pt_BR.UTF-8": {**ORCA_WORDS["pt_BR.UTF-8"], "slider": "deslizador horizontal",
                    "languages": "pt-BR,pt"},
}

# The program's file, and when it comes as the page opens.
PROGRAM = "/espelho.wasm"
AT_ONCE, WHILE_ORCA_READS, IN_THE_MESSAGE = "at once", "while Orca reads", "in the message"

# What the page says of a link whose d is not a number.
NOTICE = "d deve estar entre 0 e 99 metros; recebido: abc"


def first(words):
    """What Orca says as the page opens, with the focus on the window's first input."""
    return f"velocidade da luz, em 10 elevado a 8 metros por segundo 3,000 {words['spin']}."


def steps(words):
    """For each key pressed, what Orca must say next."""
    spin = words["spin"]
    return [
        ("Tab", [f"d, em metros 15,000 {spin}."]),
        ("Tab", [f"R, em metros 4,800 {spin}."]),
        ("Tab", [f"H, em metros 0,200 {spin}."]),
        ("Tab", [f"varivolt, em hertz {words['slider']} 0 hertz."]),
        # The dial's new value, then the new result from the live region.
        ("End", ["1080 hertz", "dS = 0,678584 centímetros"]),
        ("Down", ["1008 hertz", "dS = 0,633345 centímetros"]),
        ("shift+Tab", [f"H, em metros 0,200 {spin}."]),
        ("shift+Tab", [f"R, em metros 4,800 {spin}."]),
        ("shift+Tab", [f"d, em metros 15,000 {spin}."]),
        ("shift+Tab", [first(words)]),
        # A speed typed over the box's text with the decimal sign of the student's
        # keyboard, recomputed at each key.
        ("ctrl+a", []),
        ("2", ["dS = 0,950018 centímetros"]),
        (words["decimal"], []),
        ("9", ["2,9", "dS = 0,655185 centímetros"]),
    ]


class ScreenReaderTest(PortugueseVoiceMixin, unittest.TestCase):
    def start_chromium(self, session, url, locale):
        profile = tempfile.mkdtemp(prefix="espelho-chromium-")
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        # No offer to translate the Portuguese page, as a student's browser makes none: the
        # offer is an alert that Orca reads over the page. Chromium's command-line switches
        # for this no longer hold; the profile's setting does.
        os.mkdir(os.path.join(profile, "Default"))
        # The page's language is the browser's, as the student has set it.
        with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as prefs:
            json.dump({"translate": {"enabled": False},
                       "intl": {"accept_languages": WORDS[locale]["languages"]}}, prefs)
        chromium = subprocess.Popen(
            ["/usr/bin/chromium", "--no-sandbox", "--force-renderer-accessibility",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--force-device-scale-factor=1", "--window-position=0,0", "--window-size=900,700",
             "--password-store=basic", url],
            env=session.env(HOME=profile, LANG=locale, LC_ALL=locale), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)

        def stop():
            chromium.terminate()
            try:
                chromium.wait(10)
            except subprocess.TimeoutExpired:
                chromium.kill()
                chromium.wait()
        self.addCleanup(stop)

    # Whenever the program's file comes, Orca names the first input as the window comes: at
    # once, as from a near server or the browser's cache; late, as on a school's busy network,
    # while Orca is reading the page that opened; and later still, once the student has gone
    # back to the loading message, which then goes from under Orca's reading point. The file is
    # held until that moment, however slow the machine is to get there.
    def test_orca_in_english_at_once(self):
        self.hear_the_page("C.UTF-8", comes=AT_ONCE)

    def test_orca_in_english_while_it_reads_the_page(self):
        self.hear_the_page("C.UTF-8", comes=WHILE_ORCA_READS)

    def test_orca_in_english_with_the_reading_point_in_the_message(self):
        self.hear_the_page("C.UTF-8", comes=IN_THE_MESSAGE)

    def test_orca_in_portuguese_at_once(self):
        self.hear_the_page("pt_BR.UTF-8", comes=AT_ONCE)

    def test_orca_in_portuguese_while_it_reads_the_page(self):
        self.hear_the_page("pt_BR.UTF-8", comes=WHILE_ORCA_READS)

    def test_orca_in_portuguese_with_the_reading_point_in_the_message(self):
        self.hear_the_page("pt_BR.UTF-8", comes=IN_THE_MESSAGE)

    def open_page(self, locale, query="", held=()):
        """Orca, Chromium opening the page at the address with query, in this locale, and the
        server, holding the paths in held until the test releases them."""
        session = XSession(1280, 1024)
        self.addCleanup(session.close)
        enable_screen_reader()
        orca = Orca(session, locale)
        self.addCleanup(orca.close)
        server = Server(SITE, held=held)
        self.addCleanup(server.stop)
        self.start_chromium(session, server.url + query, locale)
        return session, orca, server

    def test_orca_reads_what_a_teachers_link_could_not_set(self):
        # As the page opens: the first input as always, and the page's notice (Orca reads it
        # once the focus has been told).
        session, orca, _ = self.open_page("pt_BR.UTF-8", query="?d=abc&f=720")
        named = first(WORDS["pt_BR.UTF-8"])
        wait_for(lambda: {named, NOTICE} <= set(orca.said()), what=f"Orca to say {NOTICE!r}")
        self.assertIn("n,ov'eINt", portuguese_voice(NOTICE), "99 read as noventa e nove")
        orca.heard = len(orca.said())
        orca.hears_after(session, ["Tab"], f"d, em metros 15,000 {WORDS['pt_BR.UTF-8']['spin']}.")

    def test_orca_hears_a_challenges_hidden_speed_as_unknown_never_its_value(self):
        session, orca, _ = self.open_page("pt_BR.UTF-8", "?desafio=9NYXHC5FW4NR&f=720")
        spin = WORDS["pt_BR.UTF-8"]["spin"]
        orca.hears_focus(session, f"velocidade da luz, desconhecida ? {spin}.")
        session.xdotool("key", "--clearmodifiers", "Tab")
        orca.hears(f"d, em metros 15,000 {spin}.")
        session.xdotool("key", "--clearmodifiers", "shift+Tab")
        orca.hears(f"velocidade da luz, desconhecida ? {spin}.")
        said = orca.said()
        self.assertEqual([line for line in said if re.search(r"\b2[,.]70*\b", line)], [], said)

    def test_orca_hears_how_the_groups_answer_stands_and_its_receipt(self):
        # 2,7, as `espelho --desafio vluz=2,7` prints it.
        session, orca, _ = self.open_page("pt_BR.UTF-8", "?desafio=9NYXHC5FW4NR&f=720")
        orca.hears_focus(session, f"velocidade da luz, desconhecida ? {WORDS['pt_BR.UTF-8']['spin']}.")
        # Past the other inputs, the link and its button, the explanation, the notebook's
        # enabled buttons and its switch, to the answer.
        for _ in range(10):
            session.xdotool("key", "--clearmodifiers", "Tab")
        orca.hears("Nossa resposta, com a incerteza entrada 2,59 ± 0,03.")
        session.xdotool("type", "--delay", 30, "2,71 +- 0,02")
        session.xdotool("key", "--clearmodifiers", "Return")
        orca.hears("Tentativa 1 de 3: dentro da sua incerteza. Comprovante: 9NYX HC5F W4NR J8VD"
                   " XN4P P7U2 3G56.")
        said = orca.said()
        self.assertEqual([line for line in said if re.search(r"2[,.]70*(?!\d)", line)], [], said)

    def test_orca_hears_every_copy_of_the_link(self):
        # The button is the last stop of the Tab order, after the five inputs and the link.
        session, orca, _ = self.open_page("pt_BR.UTF-8")
        orca.hears_focus(session, first(WORDS["pt_BR.UTF-8"]))
        for _ in range(6):
            session.xdotool("key", "--clearmodifiers", "Tab")
        orca.hears("Copiar o link botão de apertar.")
        for copy in ("first", "second"):
            with self.subTest(copy=copy):
                session.xdotool("key", "--clearmodifiers", "Return")
                orca.hears("Link copiado.")
        # Each as a Portuguese voice reads the first.
        copies = [said for said in orca.said() if "copiado" in said]
        self.assertEqual(len(copies), 2, copies)
        for said in copies:
            self.assertEqual(portuguese_voice(said), portuguese_voice("Link copiado."), copies)

    def test_orca_hears_each_reading_recorded_and_the_notebooks_table(self):
        session, orca, _ = self.open_page("pt_BR.UTF-8", "?f=720")
        orca.hears_focus(session, first(WORDS["pt_BR.UTF-8"]))
        recorded = "Medida 1 registrada: f 720 hertz, dS 0,452389 centímetros"
        session.xdotool("key", "--clearmodifiers", "ctrl+Return")
        orca.hears(recorded)
        session.xdotool("key", "--clearmodifiers", "ctrl+Return")
        orca.hears(recorded.replace("Medida 1", "Medida 2"))
        self.assertHeardAsItsValue(recorded)
        # In browse mode, the table a table, its header row and then its second row read with
        # the headers in words.
        orca.press(session, "Insert+a")
        orca.hears("Modo de navegação")
        orca.press(session, "t")
        orca.hears("tabela com 3 linhas 8 colunas")
        orca.hears_pressing(session, "Down", "Remover cabeçalho de coluna.")
        orca.hears_pressing(session, "Down",
                            "vluz em 10 elevado a 8 metros por segundo cabeçalho de coluna 3,000.")
        orca.hears("dS em centímetros cabeçalho de coluna 0,452389.")
        # Then the graph with its fit.
        steps = [
            ("g", ["Gráfico de dS em centímetros contra f em hertz. 2 de 2 medidas no ajuste. Reta"
                   " pela origem: inclinação 0,000628318 centímetros por hertz; c = 3,000 mais ou"
                   " menos 0,000 vezes 10 elevado a 8 metros por segundo. imagem clicável."]),
            # Its caption line by line, in the same words.
            ("Down", ["2 de 2 medidas no ajuste."]),
            ("Down", ["inclinação 0,000628318 centímetros por hertz."]),
            ("Down", ["c = 3,000 mais ou menos 0,000 vezes 10 elevado a 8 metros por segundo."]),
        ]
        # Keys of Orca's browse mode, which the page never sees.
        for key, utterances in steps:
            with self.subTest(key=key):
                orca.press(session, key)
                for utterance in utterances:
                    orca.hears(utterance)

    def test_orca_hears_the_eyepieces_drum_onto_the_spot_and_the_reading_recorded(self):
        session, orca, _ = self.open_page("pt_BR.UTF-8", "?ocular=1&f=720")
        orca.hears_focus(session, first(WORDS["pt_BR.UTF-8"]))
        reading = re.compile(r"cruz em (\d,\d{3}) centímetros, (à esquerda do ponto|sobre o ponto"
                             r"|à direita do ponto)")

        def heard(before):
            def last():
                for said in reversed(orca.said()[before:]):
                    if found := reading.search(said):
                        return found
                return None
            return wait_for(last, what="Orca to say the drum's reading")

        # Past the inputs, the link, its button and the explanation, the drum, named.
        before = len(orca.said())
        for _ in range(8):
            session.xdotool("key", "--clearmodifiers", "Tab")
        now = heard(before)
        self.assertIn(f"Ocular micrométrica {WORDS['pt_BR.UTF-8']['slider']} {now[0]}.",
                      orca.said()[before:])
        side = now[2]
        for key in ["Page_Up"] * 100:
            before = len(orca.said())
            orca.press(session, key if side == "à esquerda do ponto" else "Page_Down")
            now = heard(before)
            if now[2] != side:
                break
        for _ in range(20):
            if now[2] == "sobre o ponto":
                break
            before = len(orca.said())
            orca.press(session, "Right" if now[2] == "à esquerda do ponto" else "Left")
            now = heard(before)
        self.assertEqual(now[2], "sobre o ponto", now[0])
        session.xdotool("key", "--clearmodifiers", "ctrl+Return")
        recorded = f"Medida 1 registrada: f 720 hertz, sentido horário, posição {now[1]} centímetros"
        orca.hears(recorded)
        self.assertHeardAsItsValue(recorded)
        said = orca.said()
        self.assertEqual([line for line in said if re.search(r"0[,.]4524", line)], [], said)

    def hear_the_page(self, locale, comes):
        """Orca, Chromium and the page in this locale, the program's file coming when comes
        says: each input named with its value, each result spoken, every number as a
        Portuguese voice reads it."""
        words = WORDS[locale]
        session, orca, server = self.open_page(locale, held=[PROGRAM])
        if comes != AT_ONCE:
            orca.hears("Carregando o espelho…")
        if comes == IN_THE_MESSAGE:
            # One key at a time, each heard: Orca reads the message twice as the page opens
            # (its text, then as the progress bar's name), and only the heading at the top
            # tells that the message heard next is the student's doing.
            session.xdotool("key", "--clearmodifiers", "ctrl+Home")
            orca.hears("espelho.")
            session.xdotool("key", "--clearmodifiers", "Down")
            orca.hears("Carregando o espelho…")
        server.release(PROGRAM)
        # The page opens with the focus on the window's first input, named as it comes.
        orca.hears_focus(session, first(words))
        for key, utterances in steps(words):
            with self.subTest(key=key):
                session.xdotool("key", "--clearmodifiers", key)
                orca.hears_all(utterances)
                for utterance in utterances:
                    if utterance.startswith("dS"):
                        self.assertHeardAsItsValue(utterance)


if __name__ == "__main__":
    unittest.main()
