# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The espelho developers

"""The commands of the README and of its pages in docs/, as their code blocks show them to a
new user, and a fresh copy of the tree to run them in."""

import glob
import os
import re
import shutil
import subprocess
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
README = os.path.join(ROOT, "README.md")

# Builds of minutes, and commands that change this machine (an install into /usr/local, a
# package installed and purged): only in CI, or when asked.
EVERYTHING = os.environ.get("CI") == "true" or os.environ.get("ESPELHO_TEST_README") == "1"


def pages():
    """The README, then the pages it points to."""
    return [README, *sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))]


def text():
    """The README and its pages, one after the other."""
    texts = []
    for page in pages():
        with open(page, encoding="utf-8") as readme:
            texts.append(readme.read())
    return "\n".join(texts)


def commands():
    """Each line of the README's code blocks: indented by four spaces, or by six inside a list
    item (its prose lines are indented by two)."""
    return [line.strip() for line in text().splitlines() if re.match(r"    \S|      \S", line)]


# The words before docs/windows.md's uninstall that a script waits for.
WAITED_UNINSTALL = "runs it in place instead"


def block(after):
    """The lines of the first code block after the words after, as written there."""
    rest = text().split(after, 1)[1]
    lines = re.search(r"\n\n((?:    .*\n|\n)+)", rest).group(1).rstrip("\n").splitlines()
    return [line[4:] for line in lines]


def fresh_copy(test):
    """The tree as a fresh clone has it: the files git tracks, as they are now."""
    folder = tempfile.mkdtemp(prefix="espelho-readme-")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    listing = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True,
                             check=True).stdout.decode()
    for name in filter(None, listing.split("\0")):
        source = os.path.join(ROOT, name)
        if os.path.lexists(source):  # deleted, not yet committed
            os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
            shutil.copy2(source, os.path.join(folder, name), follow_symlinks=False)
    return folder
