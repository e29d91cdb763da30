# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The Orca screen reader as the tests run it: started in a session of theirs, with what it says
read from its debug log, and how a Portuguese voice reads what it says."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from xsession import wait_for


def enable_screen_reader():
    """Tells applications that a screen reader runs, as Orca does: Qt and Chromium then open
    their bridges."""
    for status in ("ScreenReaderEnabled", "IsEnabled"):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", f"string:{status}",
                        "variant:boolean:true"], check=True, capture_output=True, timeout=60)


class Orca:
    """Orca in this session, speaking in the locale's language; what it says is read from its
    debug log."""

    # A line of the log: the text, then maybe the voice and the speech settings.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\[?\{.*\}\]?|\S*)\s*$",
                        re.MULTILINE)

    def __init__(self, session, locale="C.UTF-8"):
        self.folder = tempfile.mkdtemp(prefix="espelho-orca-")
        home = os.path.join(self.folder, "home")
        prefs = os.path.join(self.folder, "prefs")
        os.mkdir(home)
        os.mkdir(prefs)
        self.log = os.path.join(self.folder, "orca.log")
        env = session.env(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                          XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                          XDG_CACHE_HOME=os.path.join(home, ".cache"),
                          LANG=locale, LC_ALL=locale,
                          SPEECHD_CMD="/bin/false")  # no speech server: the log is enough
        here = os.path.dirname(os.path.abspath(__file__))
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "orca_headless.py"), self.log, prefs],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "ORCA: Starting ATSPI registry" in self._text(), what="Orca to start")
        self.heard = 0

    def _text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def said(self):
        """Everything Orca has said so far, one utterance an entry."""
        return [m.group(1).strip() for m in self.SPOKEN.finditer(self._text())]

    def press(self, session, key):
        """Presses key ("Insert+a") in session and waits for Orca to have it from the
        application, which hands Orca each key over the accessibility bus first. A key that
        a busy bus lost on the way, so that Orca never had it, is pressed once more: for a
        key that only Orca acts on, such as a command of its own, that is what a person
        does."""
        had = f"PROCESS ATSPI_KEY_PRESSED_EVENT: '{key.split('+')[-1]}'"
        for _ in range(2):
            before = self._text().count(had)
            session.xdotool("key", "--clearmodifiers", key)
            try:
                wait_for(lambda: self._text().count(had) > before, timeout=10,
                         what=f"Orca to have {key}")
                return
            except AssertionError:
                pass
        raise AssertionError(f"Orca never had {key}")

    def hears(self, utterance, timeout=60.0):
        """Waits until Orca says this, after what it has been heard to say before."""
        self.hears_all([utterance], timeout)

    def hears_all(self, utterances, timeout=60.0):
        """Waits until Orca says each of these, in any order, after what it has been heard to
        say before: what one key changes, such as a box's value and the result a live region
        tells, comes to Orca from the browser in either order."""
        def spoken():
            # A zero-width space is no sound.
            new = [said.replace("\u200b", "") for said in self.said()[self.heard:]]
            if all(utterance in new for utterance in utterances):
                self.heard += max((new.index(utterance) + 1 for utterance in utterances),
                                  default=0)
                return True
            return False
        wanted = ", ".join(map(repr, utterances))
        try:
            wait_for(spoken, timeout=timeout, what=f"Orca to say {wanted}")
        except AssertionError:
            raise AssertionError(f"Orca did not say {wanted}; it said {self.said()[self.heard:]}")

    def hears_after(self, session, keys, utterance, again=("shift+Tab", "Tab")):
        """Presses keys, and waits until Orca says this. Under load a focus is told to no one:
        a window shown before its accessibility bridge has connected, which is done over
        the bus while the window opens, tells its first focus to nothing, and Orca has had a
        Tab (it echoed it) and never told the focus it moved. As a person who hears nothing
        does, the keys of again move the focus away and back, once, and the same utterance
        must come then."""
        for key in keys:
            session.xdotool("key", "--clearmodifiers", key)
        try:
            self.hears(utterance, timeout=20)
            return
        except AssertionError as silence:
            print(f"{silence}; moving the focus away and back: {', '.join(again)}",
                  file=sys.stderr)
        for key in again:
            session.xdotool("key", "--clearmodifiers", key)
        self.hears(utterance)

    def hears_focus(self, session, utterance):
        """Waits until Orca tells the focus of a window that has just opened."""
        self.hears_after(session, (), utterance, again=("Tab", "shift+Tab"))

    def hears_pressing(self, session, key, utterance, presses=3):
        """Presses key, a key of Orca's own such as browse mode's Down, until Orca says this,
        at most presses times: where a browser's line ends, as a table row's cells whose
        boxes do not line up, depends on its layout."""
        for press in range(1, presses + 1):
            self.press(session, key)
            try:
                self.hears(utterance, timeout=60 if press == presses else 10)
                return
            except AssertionError:
                if press == presses:
                    raise

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def portuguese_voice(text):
    """How a Portuguese voice reads text, as espeak-ng's pt-br voice's phonemes: "m'iU" is
    "mil", "v'irgul" "vírgula", "s,e'eme" the letters "c m"."""
    return subprocess.run(["espeak-ng", "-v", "pt-br", "-q", "-x", text], capture_output=True,
                          text=True, check=True, timeout=60).stdout


class PortugueseVoiceMixin:
    def assertHeardAsItsValue(self, utterance):
        """A result under a thousand heard without a "mil", with its decimal comma, and no
        unit read letter by letter."""
        phonemes = portuguese_voice(utterance)
        with self.subTest(heard=utterance, phonemes=phonemes):
            self.assertNotIn("m'iU", phonemes)
            self.assertIn("v'irgul", phonemes)
            self.assertNotIn("s,e'eme", phonemes)


# Orca's own words in each session's language; espelho's are Portuguese in both.
ORCA_WORDS = {
    "C.UTF-8": {"spin": "spin button", "dial": "dial", "notification": "notification",
                "decimal": "period", "text": "text"},
    "pt_BR.UTF-8": {"spin": "botão do seletor numérico", "dial": "seletor",
                    "notification": "notificação", "decimal": "comma", "text": "texto"},
}
