# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""Every source, script and test file says its licence and who holds its copyright in its
first lines, as Qt's and KDE's files do, so that a file that travels alone still says it."""

import os
import subprocess
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LINES = ["SPDX-License-Identifier: MIT", "SPDX-FileCopyrightText: 2026 The espelho developers"]
# What is no source: texts, pictures, data a format keeps without comments, and the
# packaging metadata that tools read field by field.
NOT_SOURCE = (".md", ".png", ".svg", ".desktop", ".xml", ".webmanifest.in", ".1")
NOT_SOURCE_NAMES = {"LICENSE", ".gitignore", ".clang-format", "changelog"}


def sources():
    listing = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True,
                             check=True).stdout.decode()
    for name in filter(None, listing.split("\0")):
        if not name.endswith(NOT_SOURCE) and os.path.basename(name) not in NOT_SOURCE_NAMES:
            yield name


class LicenceTest(unittest.TestCase):
    def test_every_source_opens_with_its_licence_and_copyright(self):
        names = list(sources())
        self.assertIn("app/widget.cpp", names)
        for name in names:
            with open(os.path.join(ROOT, name), encoding="utf-8") as source:
                opening = [next(source, "") for _ in range(3)]
            # After a script's #! line, or an XML or HTML file's first line.
            if opening[0].startswith(("#!", "<?xml", "<!DOCTYPE")):
                opening = opening[1:]
            with self.subTest(file=name):
                for line, words in zip(opening, LINES):
                    self.assertIn(words, line)
                    self.assertLess(len(line.replace(words, "").strip()), 10, line)


if __name__ == "__main__":
    unittest.main()
