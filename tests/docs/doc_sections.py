"""The parts of a Markdown document that the documentation tests read."""
import re

FENCE = re.compile(r"^```(\w*)\n(.*?)^```\n", re.S | re.M)


def section(path, title):
    """The text of the section headed `title` (a whole "## ..." line), up to the next such heading."""
    text = open(path, encoding="utf-8").read()
    start = text.index(title + "\n")
    end = text.find("\n## ", start + len(title))
    return text[start:end if end >= 0 else len(text)]


def blocks(text):
    """The fenced blocks of text as (kind, body) pairs, in order."""
    return [(m.group(1), m.group(2)) for m in FENCE.finditer(text)]
