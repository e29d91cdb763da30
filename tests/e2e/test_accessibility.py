# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""espelho with a screen reader, as a blind student uses it: the real Orca, reading the window
over the accessibility bus, and the accessibility tree itself.

Runs inside its own D-Bus session (dbus-run-session), whose bus starts the accessibility bus on
demand."""

import os
import re
import shutil
import tempfile
import unittest

import pyatspi  # Debian's python3-pyatspi, for /usr/bin/python3
from gi.repository import GLib

from notebook import EYEPIECE_TITLE, NotebookTestCase
from screenreader import ORCA_WORDS, Orca, PortugueseVoiceMixin, enable_screen_reader
from window import EspelhoTestCase
from xsession import wait_for


def application_of(app):
    """The program's root on the accessibility bus, once it is there. An application that
    leaves the bus while it is read, as Orca's helpers and the bus's own may, is passed over."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            child = desktop.getChildAtIndex(i)
            if child is not None and child.get_process_id() == app.process.pid:
                return child
        except GLib.GError:
            pass
    return None


# Views of items: what is under them is their items, which Qt makes as they are asked for.
VIEWS = (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE)


def descendants(node):
    """The objects under node: a window's controls, not the items of its views."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            if child.getRole() not in VIEWS:
                yield from descendants(child)


class AccessibilityTestCase(EspelhoTestCase):
    """Runs espelho with its accessibility bridge on. The bridge hands each key press to the
    screen reader and waits 100 ms for its answer; a busy machine can take longer, and then Qt
    warns and delivers the key all the same, and warns again when the late answer comes.
    Those warnings are no fault of espelho's, so they are the ones allowed here, and no
    warning is fatal."""

    # Qt's words for a key's answer that came too late, and for that answer coming.
    LATE_ANSWER = ("QSpiApplication::keyEventError",
                   "QSpiApplication::notifyKeyboardListenerCallback with no queued key called")

    def start(self, *args, **env):
        return super().start(*args, QT_FATAL_WARNINGS="0", **env)

    def warnings(self, app):
        return [line for line in super().warnings(app)
                if not any(late in line for late in self.LATE_ANSWER)]


class ScreenReaderTest(PortugueseVoiceMixin, AccessibilityTestCase):
    def test_orca_names_each_control_and_speaks_each_new_result(self):
        self.orca_names_each_control_and_speaks_each_new_result("C.UTF-8")

    def test_orca_in_portuguese_too(self):
        self.orca_names_each_control_and_speaks_each_new_result("pt_BR.UTF-8")

    def orca_names_each_control_and_speaks_each_new_result(self, locale):
        """On a desktop in this locale: every number as a Portuguese voice reads it, whatever
        the locale the boxes show their numbers in."""
        words = ORCA_WORDS[locale]
        spin, notification = words["spin"], words["notification"]
        self.start_session()
        orca = Orca(self.session, locale)
        self.addCleanup(orca.close)
        app = self.start(LANG=locale, LC_ALL=locale)

        # Each control with its caption and unit, as the student tabs through them.
        speed = f"velocidade da luz, em 10 elevado a 8 metros por segundo 3,000 {spin}."
        orca.hears_focus(self.session, speed)
        steps = [
            ("Tab", f"d, em metros 15,000 {spin}."),
            ("Tab", f"R, em metros 4,800 {spin}."),
            ("Tab", f"H, em metros 0,200 {spin}."),
            ("Tab", f"varivolt, em hertz {words['dial']} 0."),
            # The result, spoken while the student stays on the control.
            ("Up", f"{notification} dS = 0,0452389 centímetros."),
            ("End", f"{notification} dS = 0,678584 centímetros."),
            # Flat review, line by line up to the diagram, then the object under the review
            # cursor: its name and its description. Units are words there too.
            ("KP_Home", "varivolt"),
            ("KP_Home", "H: 0,200 metros"),
            ("KP_Home", "R: 4,800 metros"),
            ("KP_Home", "15,000"),
            ("KP_Home", "Feixe de luz e espelho"),
            ("Insert+KP_Begin", "O feixe deslocado é refletido pelo espelho a 47% do seu"
                                " comprimento, contado de cima, e chega dS = 0,678584"
                                " centímetros à direita do feixe de referência."),
            ("shift+Tab", f"H, em metros 0,200 {spin}."),
            ("shift+Tab", f"R, em metros 4,800 {spin}."),
            ("shift+Tab", f"d, em metros 15,000 {spin}."),
            ("shift+Tab", speed),
            # A speed typed over the box's text with the locale's decimal sign, recomputed
            # at each key.
            ("ctrl+a", None),
            ("2", f"{notification} dS = 1,01788 centímetros."),
            (words["decimal"], None),
            ("9", f"{notification} dS = 0,701983 centímetros."),
        ]
        for key, utterance in steps:
            with self.subTest(key=key, utterance=utterance):
                if key:
                    self.session.xdotool("key", "--clearmodifiers", key)
                if utterance:
                    orca.hears(utterance)
                if utterance and utterance.startswith(notification):
                    self.assertHeardAsItsValue(utterance.removeprefix(notification))
        self.close(app)


class NotebookScreenReaderTest(PortugueseVoiceMixin, AccessibilityTestCase):
    def test_orca_hears_each_reading_recorded_the_tables_headers_and_the_fit(self):
        locale = "pt_BR.UTF-8"
        words = ORCA_WORDS[locale]
        self.start_session()
        orca = Orca(self.session, locale)
        self.addCleanup(orca.close)
        app = self.start("f=72", LANG=locale, LC_ALL=locale)
        orca.hears_focus(self.session, "velocidade da luz, em 10 elevado a 8 metros por segundo"
                         f" 3,000 {words['spin']}.")
        recorded = [
            f"{words['notification']} Medida 1 registrada: f 72 hertz, dS 0,0452389 centímetros.",
            f"{words['notification']} Medida 2 registrada: f 1080 hertz, dS 0,678584 centímetros.",
        ]
        steps = [
            ("ctrl+Return", recorded[0]),
            # The same reading again is heard again.
            ("ctrl+Return", recorded[0].replace("Medida 1", "Medida 2")),
            ("Tab", None), ("Tab", None), ("Tab", None), ("Tab", None),
            ("End", f"{words['notification']} dS = 0,678584 centímetros."),
            ("ctrl+Return", recorded[1].replace("Medida 2", "Medida 3")),
            # The notebook's window, its buttons, then its table, read with its headers.
            ("ctrl+shift+Return", "Caderno de medidas."),
            # Its first button with the shortcut as the page names it.
            (None, "Registra os valores e o dS no caderno de medidas (Ctrl+Enter)"),
            ("Tab", None), ("Tab", None), ("Tab", None),
            ("Tab", "tabela com 3 linhas 7 colunas."),
            # Down to a row, read whole, then cell by cell.
            ("Down", "0,0452389."),
            ("End", "dS em centímetros cabeçalho de coluna 0,0452389."),
            ("Home", "Medida cabeçalho de coluna 2."),
            ("Right", "vluz em 10 elevado a 8 metros por segundo cabeçalho de coluna 3,000."),
            # The choice of the graph's input, each heard as it is chosen, and the graph told
            # in words with its fit.
            ("Tab", "f."), ("Right", "d."), ("Right", "R + H."), ("Right", "1 sobre v."),
            ("Tab", "Gráfico de dS em centímetros contra 1 sobre v em 10 elevado a menos 8"
                    " segundos por metro. 1 de 3 medidas no ajuste, as que só diferem em 1 sobre v"
                    " da última. Reta pela origem: inclinação 2,03575 centímetros vezes 10 elevado"
                    " a 8 metros por segundo."),
            ("shift+Tab", "1 sobre v."), ("Left", "R + H."), ("Left", "d."), ("Left", "f."),
            ("Tab", "Gráfico de dS em centímetros contra f em hertz. 3 de 3 medidas no ajuste."
                    " Reta pela origem: inclinação 0,000628319 centímetros por hertz; c = 3,000"
                    " mais ou menos 0,000 vezes 10 elevado a 8 metros por segundo."),
        ]
        for key, utterance in steps:
            with self.subTest(key=key, utterance=utterance):
                if key:
                    self.session.xdotool("key", "--clearmodifiers", key)
                if utterance:
                    orca.hears(utterance)
                if utterance in recorded:
                    self.assertHeardAsItsValue(utterance)
        app.process.kill()


class ChallengeScreenReaderTest(AccessibilityTestCase):
    def test_orca_hears_a_challenges_hidden_speed_as_unknown_and_never_its_value(self):
        locale = "pt_BR.UTF-8"
        self.start_session()
        orca = Orca(self.session, locale)
        self.addCleanup(orca.close)
        # 2,7, as `espelho --desafio vluz=2,7` prints it.
        app = self.start("desafio=9NYXHC5FW4NR&f=720", LANG=locale, LC_ALL=locale)
        unknown = f"velocidade da luz, desconhecida ? {ORCA_WORDS[locale]['spin']}."
        orca.hears_focus(self.session, unknown)
        # Up changes nothing; Tab and back hear it again, and the result is 2,7's.
        steps = [("Up", None), ("Tab", f"d, em metros 15,000 {ORCA_WORDS[locale]['spin']}."),
                 ("shift+Tab", unknown)]
        for key, utterance in steps:
            self.session.xdotool("key", "--clearmodifiers", key)
            if utterance:
                orca.hears(utterance)
        self.session.xdotool("key", "--clearmodifiers", "Tab", "Tab", "Tab", "Tab", "Up")
        orca.hears(f"{ORCA_WORDS[locale]['notification']} dS = 0,55292 centímetros.")
        heard = " ".join(orca.said())
        self.assertNotRegex(heard, r"2[,.]70*(?!\d)")
        app.process.kill()


class LabScreenReaderTest(PortugueseVoiceMixin, NotebookTestCase, AccessibilityTestCase):
    """Lab mode as a blind student works it: the eyepiece's drum turned by keys, each step's
    reading and where the crosshair stands heard, until it is on the spot, and the reading
    recorded; and no exact dS anywhere in the accessibility tree."""

    READING = re.compile(r"cruz em (\d,\d{3}) centímetros, (à esquerda do ponto|sobre o ponto"
                         r"|à direita do ponto)")
    # dS at the defaults and 720 Hz, 0,452389 cm, to four figures or more.
    EXACT = re.compile(r"0[.,]4524")

    def heard_reading(self, orca, before):
        """The drum's last reading Orca said since it had said before utterances."""
        def reading():
            for said in reversed(orca.said()[before:]):
                if found := self.READING.fullmatch(said.replace("\u200b", "")):
                    return found
            return None
        return wait_for(reading, what="Orca to say the drum's reading")

    def turn(self, orca, key):
        before = len(orca.said())
        orca.press(self.session, key)
        return self.heard_reading(orca, before)

    def test_a_blind_student_brings_the_crosshair_onto_the_spot_and_records(self):
        locale = "pt_BR.UTF-8"
        words = ORCA_WORDS[locale]
        self.start_session()
        orca = Orca(self.session, locale)
        self.addCleanup(orca.close)
        app = self.start("ocular=1&f=720", LANG=locale, LC_ALL=locale)
        # The eyepiece's window, its drum named and read in words.
        self.activate(self.window_titled(app, EYEPIECE_TITLE))
        first = wait_for(lambda: next(
            (said for said in orca.said()
             if said.startswith("Ocular micrométrica cruz em")
             and said.endswith(f"{words['spin']}.")), None), what="the eyepiece's drum")
        side = self.READING.search(first)[2]
        self.assertEqual(side, "à esquerda do ponto", first)
        # Ten steps at a time past the spot, then one at a time back onto it.
        reading = self.READING.search(first)
        for _ in range(100):
            reading = self.turn(orca, "Page_Up")
            if reading[2] != side:
                break
        for _ in range(20):
            if reading[2] == "sobre o ponto":
                break
            reading = self.turn(orca, "Right" if reading[2] == "à esquerda do ponto" else "Left")
        self.assertEqual(reading[2], "sobre o ponto", reading[0])
        self.session.xdotool("key", "--clearmodifiers", "ctrl+Return")
        recorded = (f"{words['notification']} Medida 1 registrada: f 720 hertz, sentido horário,"
                    f" posição {reading[1]} centímetros.")
        orca.hears(recorded)
        self.assertHeardAsItsValue(recorded)
        self.assertIsNone(self.EXACT.search(" ".join(orca.said())))

        # Nor in any object's name, description or text, in either window.
        root = wait_for(lambda: application_of(app), what="espelho on the accessibility bus")
        texts = []
        for node in descendants(root):
            texts += [node.name, node.description]
            try:
                text = node.queryText()
                texts.append(text.getText(0, text.characterCount))
            except NotImplementedError:
                pass
        shown = " ".join(texts)
        self.assertIn("dS: meça com a ocular", shown)
        self.assertIsNone(self.EXACT.search(shown), shown)
        app.process.kill()


class AnswerScreenReaderTest(NotebookTestCase, AccessibilityTestCase):
    def test_orca_hears_how_the_groups_answer_stands_and_its_receipt(self):
        locale = "pt_BR.UTF-8"
        self.start_session()
        orca = Orca(self.session, locale)
        self.addCleanup(orca.close)
        # 2,7, as `espelho --desafio vluz=2,7` prints it.
        app = self.start("desafio=9NYXHC5FW4NR&f=720", "--caderno", LANG=locale, LC_ALL=locale)
        notebook = self.notebook_window(app)
        self.activate(notebook)
        # From its first button, past the table and the graph's choice, to the answer.
        for _ in range(3):
            orca.press(self.session, "Tab")
        orca.hears(f"Nossa resposta: {ORCA_WORDS[locale]['text']}.")
        self.session.xdotool("type", "--delay", 30, "2,71 +- 0,02")
        self.session.xdotool("key", "--clearmodifiers", "Return")
        orca.hears(f"{ORCA_WORDS[locale]['notification']} Tentativa 1 de 3: dentro da sua"
                   " incerteza. Comprovante: 9NYX HC5F W4NR J8VD XN4P P7U2 3G56.")
        heard = " ".join(orca.said())
        self.assertNotRegex(heard, r"2[,.]70*(?!\d)")
        app.process.kill()


class AccessibilityTreeTest(AccessibilityTestCase):
    DIAGRAM = "Feixe de luz e espelho"
    INPUTS = ["velocidade da luz, em 10 elevado a 8 metros por segundo", "d, em metros", "R, em metros", "H, em metros",
              "varivolt, em hertz"]

    def setUp(self):
        self.start_session()
        enable_screen_reader()
        self.app = self.start()
        self.root = wait_for(self.application, what="espelho on the accessibility bus")

    def application(self):
        return application_of(self.app)

    def find(self, name):
        found = pyatspi.findDescendant(self.root, lambda o: o.name == name)
        self.assertIsNotNone(found, f"nothing named {name!r}")
        return found

    def description(self):
        diagram = self.find(self.DIAGRAM)
        diagram.clearCache()
        return diagram.description

    def assertDescribes(self, words):
        wait_for(lambda: words in self.description(), timeout=30,
                 what=f"the diagram's description to say {words!r}")

    def test_inputs_and_diagram_are_named_and_the_diagram_described(self):
        roles = {name: self.find(name).getRole() for name in self.INPUTS}
        self.assertEqual(roles, dict.fromkeys(self.INPUTS[:4], pyatspi.ROLE_SPIN_BUTTON)
                         | {"varivolt, em hertz": pyatspi.ROLE_DIAL})
        self.assertEqual(self.find(self.DIAGRAM).getRole(), pyatspi.ROLE_FILLER)

        self.assertDescribes("O feixe deslocado coincide com o feixe de referência e chega ao"
                             " mesmo ponto (dS = 0 centímetros)")
        self.session.xdotool("key", "Tab", "Tab", "Tab", "Tab", "Up")  # the dial at 72 Hz
        self.assertDescribes("O feixe deslocado é refletido pelo espelho a 18% do seu"
                             " comprimento, contado de cima, e chega dS = 0,0452389 centímetros"
                             " à direita do feixe de referência.")
        at72 = self.description()
        self.session.xdotool("key", "End")  # 1080 Hz
        self.assertDescribes("a 47% do seu comprimento, contado de cima, e chega"
                             " dS = 0,678584 centímetros à direita do feixe de referência.")
        self.assertNotEqual(self.description(), at72)
        # Light at 10^8 m/s: dS = 2.03575 cm, below the mirror's lower end.
        self.session.xdotool("key", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab",
                             "ctrl+a", "1", "Tab")
        self.assertDescribes("O feixe deslocado passa abaixo do espelho e não é refletido:"
                             " corre dS = 2,03575 centímetros abaixo do feixe de referência.")
        self.close(self.app)


class QtDialogTest(NotebookTestCase, AccessibilityTestCase):
    """Qt's own dialog, which saves the notebook's table, on a Brazilian desktop."""

    def test_save_dialog_speaks_the_sessions_portuguese_and_opens_in_the_documents(self):
        self.start_session()
        enable_screen_reader()
        locale = "pt_BR.UTF-8"
        # A student's home with its documents folder, and a new account's, with none yet.
        for documents in (True, False):
            with self.subTest(documents=documents):
                home = tempfile.mkdtemp(prefix="espelho-home-")
                self.addCleanup(shutil.rmtree, home, ignore_errors=True)
                folder = os.path.join(home, "Documents") if documents else home
                os.makedirs(folder, exist_ok=True)
                app = self.start("f=720", "--caderno", LANG=locale, LC_ALL=locale, HOME=home)
                root = wait_for(lambda: application_of(app), what="espelho on the accessibility bus")
                if documents:
                    self.activate_beside_notebook(app)
                    app.keys("ctrl+Return")
                    self.wait_for_stored([(1, 720, 0.452389)])
                window = self.notebook_window(app)
                self.activate(window)
                self.session.xdotool("key", "--window", window.id, "alt+s")

                def dialog():
                    root.clearCache()
                    return next((o for o in descendants(root) if o.name == "Salvar CSV"
                                 and o.getRole() == pyatspi.ROLE_DIALOG), None)
                found = wait_for(dialog, what="the save dialog on the accessibility bus")
                shown = {(o.getRole(), o.name): o for o in descendants(found)}
                buttons = [name for role, name in shown if role == pyatspi.ROLE_PUSH_BUTTON]
                self.assertIn("Salvar", buttons)
                self.assertIn("Cancelar", buttons)
                self.assertIn((pyatspi.ROLE_LABEL, "Procurar em:"), shown)
                self.assertIn(folder, [name for role, name in shown if role == pyatspi.ROLE_COMBO_BOX])
                name = shown[(pyatspi.ROLE_TEXT, "Nome do arquivo:")].queryText()
                self.assertEqual(name.getText(0, -1), "medidas.csv")
                self.session.xdotool("key", "Escape")
                self.close(app)


if __name__ == "__main__":
    unittest.main()
