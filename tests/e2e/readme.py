"""The README's commands, as its code blocks show them to a new user."""

import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
README = os.path.join(ROOT, "README.md")


def text():
    with open(README, encoding="utf-8") as readme:
        return readme.read()


def commands():
    """Each line of the README's code blocks: indented by four spaces, or by six inside a list
    item (its prose lines are indented by two)."""
    return [line.strip() for line in text().splitlines() if re.match(r"    \S|      \S", line)]


def block(after):
    """The lines of the first code block after the words after, as written there."""
    rest = text().split(after, 1)[1]
    lines = re.search(r"\n\n((?:    .*\n|\n)+)", rest).group(1).rstrip("\n").splitlines()
    return [line[4:] for line in lines]
