"""The page with the Orca screen reader, as a blind student uses it: Chromium with a window in a
real X server, its accessibility tree on the accessibility bus, the real Orca reading it, and
the keys pressed as a person presses them.

Runs inside its own D-Bus session (dbus-run-session), whose bus starts the accessibility bus on
demand."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

from browser import Server
from test_accessibility import Orca, enable_screen_reader
from test_site import SITE
from xsession import XSession


# What Orca says as the page opens, with the focus on the window's first input; then, for
# each key pressed, what it must say next.
FIRST = "velocidade da luz, em 10e8 m/s 3.000 spin button."
STEPS = [
    ("Tab", ["d, em metros 15.000 spin button."]),
    ("Tab", ["R, em metros 4.800 spin button."]),
    ("Tab", ["H, em metros 0.200 spin button."]),
    ("Tab", ["varivolt, em hertz horizontal slider 0 Hz."]),
    # The dial's new value, then the new result from the live region.
    ("End", ["1080 Hz", "dS = 0.678584 cm"]),
    ("Down", ["1008 Hz", "dS = 0.633345 cm"]),
    ("shift+Tab", ["H, em metros 0.200 spin button."]),
    ("shift+Tab", ["R, em metros 4.800 spin button."]),
    ("shift+Tab", ["d, em metros 15.000 spin button."]),
    ("shift+Tab", ["velocidade da luz, em 10e8 m/s 3.000 spin button."]),
    # A speed typed over the box's text, recomputed at each key.
    ("ctrl+a", []),
    ("2", ["dS = 0.950018 cm"]),
    ("period", []),
    ("9", ["2.9", "dS = 0.655185 cm"]),
]


class ScreenReaderTest(unittest.TestCase):
    def start_chromium(self, session, url):
        profile = tempfile.mkdtemp(prefix="espelho-chromium-")
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        # No offer to translate the Portuguese page, as a student's browser makes none: the
        # offer is an alert that Orca reads over the page. Chromium's command-line switches
        # for this no longer hold; the profile's setting does.
        os.mkdir(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as prefs:
            json.dump({"translate": {"enabled": False}}, prefs)
        chromium = subprocess.Popen(
            ["/usr/bin/chromium", "--no-sandbox", "--force-renderer-accessibility",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--force-device-scale-factor=1", "--window-position=0,0", "--window-size=900,700",
             "--password-store=basic", url],
            env=session.env(HOME=profile), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def stop():
            chromium.terminate()
            try:
                chromium.wait(10)
            except subprocess.TimeoutExpired:
                chromium.kill()
                chromium.wait()
        self.addCleanup(stop)

    def test_orca_names_each_input_with_its_value_and_speaks_each_result(self):
        session = XSession(1280, 1024)
        self.addCleanup(session.close)
        enable_screen_reader()
        orca = Orca(session)
        self.addCleanup(orca.close)
        # The program's file comes a few seconds late, as on a school's busy network: Orca
        # reads the page's loading message while it waits, and stays there until the window
        # comes.
        server = Server(SITE, delays={"/espelho.wasm": 5})
        self.addCleanup(server.stop)
        self.start_chromium(session, server.url)

        # The page opens with the focus on the window's first input, named as it comes.
        orca.hears("Carregando o espelho…")
        orca.hears(FIRST)
        for key, utterances in STEPS:
            with self.subTest(key=key):
                session.xdotool("key", "--clearmodifiers", key)
                for utterance in utterances:
                    orca.hears(utterance)


if __name__ == "__main__":
    unittest.main()
