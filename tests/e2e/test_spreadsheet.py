# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The notebook's table in a real spreadsheet: the CSV file that "Salvar CSV" saves, opened by
LibreOffice Calc as a Brazilian user's Calc opens it (";" between fields, UTF-8, Portuguese
(Brazil) numbers), and the text that "Copiar tabela" puts on the clipboard, taken in as Calc
takes in pasted text (tabs between fields), every cell read back as the number the notebook
shows."""

import codecs
import json
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import readme
from notebook import NotebookTestCase
from xsession import wait_for

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
# Calc's CSV import options: ";" between fields (59; a tab, 9, for pasted text), '"' around
# text, UTF-8 (76), from the first line, the columns' formats left to Calc, numbers read as
# Portuguese (Brazil) writes them (1046).
BRAZILIAN_IMPORT = "CSV:{},34,76,1,,1046"


def calc_cells(csv, separator=59):
    """The cells of the sheet Calc makes of csv, row by row: a number as a float, a text as
    a str."""
    work = tempfile.mkdtemp(prefix="espelho-calc-")
    try:
        profile = os.path.join(work, "profile")
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                        f"--infilter={BRAZILIAN_IMPORT.format(separator)}", "--convert-to", "fods", "--outdir", work, csv],
                       env=dict(os.environ, LANG="pt_BR.UTF-8", LC_ALL="pt_BR.UTF-8", HOME=work),
                       check=True, capture_output=True, timeout=300)
        sheet = ElementTree.parse(os.path.join(work, os.path.splitext(os.path.basename(csv))[0] + ".fods"))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    rows = []
    for row in sheet.iter(f"{{{TABLE}}}table-row"):
        cells = []
        for cell in row.iter(f"{{{TABLE}}}table-cell"):
            kind = cell.get(f"{{{OFFICE}}}value-type")
            # Neighbouring cells alike are written once, with their count.
            repeated = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            if kind == "float":
                cells += [float(cell.get(f"{{{OFFICE}}}value"))] * repeated
            elif kind == "string":
                cells += ["".join(cell.find(f"{{{TEXT}}}p").itertext())] * repeated
        if cells:
            rows.append(cells)
    return rows


class SpreadsheetTest(NotebookTestCase):
    def save_csv(self, app):
        """Saved as a student saves it: the button, a name typed in the dialog, Enter."""
        csv = os.path.join(self.session.data_home, "medidas.csv")
        window = self.notebook_window(app)
        self.activate(window)
        self.session.xdotool("key", "--window", window.id, "alt+s")
        dialog = wait_for(lambda: self.session.find_window(lambda w: w.get_wm_name() == "Salvar CSV"),
                          what="the save dialog")
        self.activate(dialog)
        self.session.xdotool("key", "ctrl+a")
        self.session.xdotool("type", "--delay", 20, csv)
        self.session.xdotool("key", "Return")
        wait_for(lambda: os.path.exists(csv), timeout=30, what="medidas.csv")
        return csv

    def test_saved_csv_opens_in_calc_as_the_numbers_the_table_shows(self):
        app = self.start("vluz=2.5&d=10&R=4.8&H=0.25&f=720", "--caderno")
        self.activate_beside_notebook(app)
        app.keys("ctrl+Return")
        self.wait_for_stored([(1, 720, 0.365531)])
        self.close(app)
        smallest = self.start("d=0.001&R=0.001&H=0&f=1")
        smallest.keys("ctrl+Return")
        largest = [(1, 720, 0.365531), (2, 1, 8.37758e-12)]
        self.wait_for_stored(largest)
        self.close(smallest)
        app = self.start("vluz=0.001&d=99&R=99&H=99&f=1080", "--caderno")
        self.activate_beside_notebook(app)
        app.keys("ctrl+Return")
        self.wait_for_stored(largest + [(3, 1080, 532064)])

        csv = self.save_csv(app)
        sheet = [
            ["Medida", "vluz (10⁸ m/s)", "d (m)", "R (m)", "H (m)", "f (Hz)", "dS (cm)"],
            [1, 2.5, 10, 4.8, 0.25, 720, 0.365531],
            [2, 3, 0.001, 0.001, 0, 1, 8.37758e-12],
            [3, 0.001, 99, 99, 99, 1080, 532064],
        ]
        # Written as the manual says, and opened as that says.
        manual = subprocess.run(["man", "--nh", "--nj", "-l",
                                 os.path.join(readme.ROOT, "packaging", "espelho.1")],
                                env=dict(os.environ, MANWIDTH="80"), capture_output=True,
                                text=True, check=True).stdout
        separator = re.search(r"saves it as a CSV file with “(.)” between fields, decimal commas"
                              r" and a byte-order mark", " ".join(manual.split()))[1]
        with open(csv, "rb") as file:
            written = file.read()
        self.assertTrue(written.startswith(codecs.BOM_UTF8), written[:20])
        self.assertEqual(written.decode("utf-8-sig").splitlines()[1].split(separator)[1:3],
                         ["2,500", "10,000"])
        self.assertEqual(calc_cells(csv, separator=ord(separator)), sheet)

        # Copied with the button's key, and pasted: the file stands for the clipboard.
        window = self.notebook_window(app)
        self.activate(window)
        copied = self.session.new_selection(
            "clipboard", lambda: self.session.xdotool("key", "--window", window.id, "alt+c"))
        pasted = os.path.join(self.session.data_home, "colado.csv")
        with open(pasted, "w", encoding="utf-8") as text:
            text.write(copied)
        self.assertEqual(calc_cells(pasted, separator=9), sheet)
        self.close(app)

    def test_eyepiece_readings_open_in_calc_with_their_way_and_position(self):
        app = self.start("ocular=1&f=720", "--caderno")
        self.activate_beside_notebook(app)
        app.keys("ctrl+Return", "ctrl+Return")

        def positions():
            try:
                with open(self.stored_file(), encoding="utf-8") as file:
                    return [(r["sentido"], r["posicao"]) for r in json.load(file)["medidas"]]
            except (OSError, ValueError, KeyError):
                return None
        taken = wait_for(lambda: (p := positions()) and len(p) == 2 and p, timeout=30,
                         what="two readings of the eyepiece")
        self.assertEqual([way for way, _ in taken], [1, 1])
        sheet = [
            ["Medida", "vluz (10⁸ m/s)", "d (m)", "R (m)", "H (m)", "f (Hz)", "Sentido",
             "Posição (cm)"],
            [1, 3, 15, 4.8, 0.2, 720, "horário", taken[0][1]],
            [2, 3, 15, 4.8, 0.2, 720, "horário", taken[1][1]],
        ]
        self.assertEqual(calc_cells(self.save_csv(app)), sheet)
        self.close(app)
