"""The program's texts as the user sees them, from the program's own catalogue: tools/print_texts,
which ctest names in KUKKA_PRINT_TEXTS. UTF-8; a placed text's "shown" is its row from column 1."""

import functools
import json
import os
import subprocess

from support.check import Failure


@functools.lru_cache(maxsize=None)
def catalogue(language=None):
    """The catalogue as print_texts gives it: the program's own language, or the one named."""
    tool = os.environ.get("KUKKA_PRINT_TEXTS")
    if not tool:
        raise Failure("KUKKA_PRINT_TEXTS names no print_texts (ctest sets it; the benchmarks find it in their build)")
    done = subprocess.run([tool] + (["--language", language] if language else []), capture_output=True, text=True,
                          timeout=60)
    if done.returncode != 0:
        raise Failure("print_texts failed (%d): %s" % (done.returncode, done.stderr.strip()))
    return json.loads(done.stdout)


def report(size=65078, width=320, height=200):
    """The picture report's five rows on the start-up screen: a number after each label, lined up."""
    t = catalogue()["picture"]
    rows = []
    for line, value in zip(t["report"], (size, width, height)):
        field = (" " * (t["labelCol"] - 1) + line["label"]).ljust(t["numberCol"] - 1)
        rows.append("%s %d %s" % (field, value, line["unit"]))
    return rows + ["", t["pressEnter"]["shown"]]


def menu_prompt():
    """The menu's prompt as line input shows it; the input goes one blank after it."""
    return catalogue()["menu"]["prompt"]["shown"] + "?"


def menu_heading():
    return catalogue()["menu"]["lines"][0]["text"]


def menu_rows():
    """{row: text from column 1} of the menu's texts: heading, choices, hint, prompt (the frame apart)."""
    menu = catalogue()["menu"]
    rows = {t["row"]: t["shown"] for t in menu["lines"] + [menu["hint"]]}
    rows[menu["prompt"]["row"]] = menu_prompt()
    return rows


def answer_prompt():
    """A question's prompt as line input shows it."""
    return catalogue()["questions"]["prompt"]["shown"] + "?"


def question_title(n):
    return catalogue()["questions"]["title"]["shown"].replace("{}", str(n))


def frontend_text(name, *values):
    """A frontend's text with its "{}" filled in."""
    text = catalogue()["frontends"][name]
    for value in values:
        text = text.replace("{}", str(value), 1)
    return text
