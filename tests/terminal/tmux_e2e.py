#!/usr/bin/env python3
"""The built program in a real terminal: tmux of 80x30, keys by send-keys, screens by capture-pane.

Usage: tmux_e2e.py --program PATH CASE
Each case runs on a tmux server of its own socket and kills only that server.
"""
import os
import re
import signal
import subprocess
import sys

from support.cases import run_case_main
from support.check import check as expect
from support.catalogue import (answer_prompt, catalogue, frontend_text, menu_heading, menu_prompt,
                               question_title as title, report)
from support.tmux import (BLACK, GREEN, LIGHT_GREEN, LIGHT_GREY, Tmux, expect_menu, expect_row, expect_shell_back,
                          expect_sane_terminal, inner, is_exit_line, picture_shown, skip_farewell, start_program,
                          through_report_to_menu, wait_menu, write_picture)
from support.wait import wait_until

# ---------------------------------------------------------------- cases

def start_past_report(t, program):
    """The program started, its picture report shown and Enter pressed on it."""
    start_program(t, program)
    wait_until("the picture report", lambda: report()[4] in t.lines(), t)
    t.keys("Enter")


def leave_from_menu(t, program):
    """At the menu: the choice that ends the program, a key at the farewell, and the shell back below
    the report (the farewell's own end comes in its case)."""
    t.type("4")
    t.keys("Enter")
    skip_farewell(t, program)
    expect_shell_back(t, report()[4])

def case_report_and_menu(args, folder):
    write_picture(folder)
    t = Tmux("menu", folder)
    try:
        start_program(t, args.program)
        wait_until("the picture report", lambda: report()[4] in t.lines(), t)
        lines = [l.rstrip() for l in t.lines()]
        start = lines.index("valmiina") + 1
        expect(lines[start:start + 5] == report(), "report lines: %r" % lines[start:start + 5], t)
        expect(not t.alternate(), "the report is not on the normal screen", t)
        t.keys("Enter")
        wait_until("the picture", lambda: picture_shown(t), t)
        t.keys("Enter")
        wait_menu(t)
        expect_menu(t)
        expect(len(t.lines()[27].rstrip()) == 80 and t.row(28)[:64].strip() == "",
               "the notice does not fill columns 65 to 80 of row 28", t)
        cells = t.cells()
        expect(cells[1][28] == ("P", GREEN, BLACK), "row 2 column 29: %r" % (cells[1][28],), t)
        expect(cells[19][17] == ("A", LIGHT_GREEN, BLACK), "row 20 column 18: %r" % (cells[19][17],), t)
        expect(cells[22][0] == ("N", LIGHT_GREEN, BLACK), "row 23 column 1: %r" % (cells[22][0],), t)
        expect(cells[27][64][1] == LIGHT_GREEN, "row 28 column 65: %r" % (cells[27][64],), t)
        # The frame: drawn from its pixels, so its cells hold symbols in its grey.
        top = "".join(c[0] for c in cells[0][2:78])
        expect(len(set(top)) == 1 and top[0] != " ", "frame top: %r" % top, t)
        expect(cells[0][40][1] == LIGHT_GREY, "frame colour: %r" % (cells[0][40],), t)
        for n in (2, 6, 12, 18):
            expect(cells[n - 1][0][0] not in " " and cells[n - 1][79][0] not in " ",
                   "frame sides missing on row %d" % n, t)
        expect(t.row(21) == "", "row 21 should be empty below the frame", t)
        # ä typed at the prompt, then taken back.
        t.type("ä")
        t.wait_row(23, menu_prompt() + " ä")
        expect(t.cells()[22][17] == ("ä", LIGHT_GREEN, BLACK), "the typed ä", t)
        t.keys("BSpace")
        t.wait_row(23, menu_prompt())
        # A choice that is not one redraws the menu.
        t.type("7")
        t.keys("Enter")
        wait_until("the menu drawn again", lambda: t.row(23) == menu_prompt() and t.row(24) == "", t)
        leave_from_menu(t, args.program)
    finally:
        t.kill()


def compiled_locale(folder, name):
    """A locale compiled into the case's own folder, so the machine needs none installed: LOCPATH for it."""
    path = os.path.join(folder, "locales")
    os.makedirs(path, exist_ok=True)
    language, charset = name.split(".")
    subprocess.run(["localedef", "-i", language, "-f", charset, os.path.join(path, name)], check=True,
                   capture_output=True, timeout=120)
    return path


def case_english_menu(args, folder):
    """LANG=en_US.UTF-8: the report and the menu in the English catalogue's words and places."""
    write_picture(folder)
    locales = compiled_locale(folder, "en_US.UTF-8")
    english = catalogue("en")
    t = Tmux("english", folder)
    try:
        t.keys("echo valmiina; LANG=en_US.UTF-8 LOCPATH=%s %s --terminal; echo rc=$?" % (locales, args.program),
               "Enter")
        press_enter = english["picture"]["pressEnter"]["shown"]
        wait_until("the English picture report", lambda: press_enter in [l.rstrip() for l in t.lines()], t)
        t.keys("Enter")
        wait_until("the picture", lambda: picture_shown(t), t)
        t.keys("Enter")
        menu = english["menu"]
        prompt = menu["prompt"]["shown"] + "?"
        wait_until("the English menu", lambda: menu["lines"][0]["text"] in t.row(2) and t.row(23) == prompt, t)
        for place in menu["lines"] + [menu["hint"]]:
            n = place["row"]
            got = inner(t, n) if n < 20 else t.row(n)
            want = place["shown"][1:] if n < 20 else place["shown"]
            expect(got == want, "menu row %d: expected %r, got %r" % (n, want, got), t)
        notice = menu["notice"]["shown"]
        expect(t.row(menu["notice"]["row"]) == notice, "the notice: %r" % t.row(menu["notice"]["row"]), t)
        # The frame in the UTF-8 locale's symbols, not its ASCII stand-ins.
        top = t.lines()[0][2:78]
        expect(len(set(top)) == 1 and ord(top[0]) > 127, "frame top: %r" % top, t)
        t.type("4")
        t.keys("Enter")
        skip_farewell(t, args.program)
        expect_shell_back(t, press_enter)
    finally:
        t.kill()


# Answers 1 to 11 of the worked example; the result rows that they give.
QUIZ = ["1", "1", "1", "2", "1", "2", "2", "3", "2", "1", "2"]


def result_rows():
    """The result screen of the worked example (hippie value 11; findings of rules 4, 6, 8 and 9)
    in the catalogue's words; the scale and the bar are drawn."""
    result = catalogue()["result"]
    labels = ""
    for label in result["scaleLabels"]:  # one row, each at its own column
        shown = label["shown"]
        start = len(shown) - len(shown.lstrip())
        labels = labels.ljust(start) + shown[start:]
    heading = result["findingsHeading"]["shown"].rstrip()
    findings = [result["findings"][rule - 1]["first"] for rule in (4, 6, 8, 9)]
    return ([result["title"]["shown"].rstrip(), "", labels.rstrip(), "    │" + "---│" * 17, "    " + "█" * 60, "",
             result["verdicts"][11 - 3]["first"]["shown"].rstrip(), "", heading, "-" * len(heading)] +
            [line.rstrip() for f in findings for line in (f["first"], f["second"]) if line])


RESULT_ROWS = result_rows()


def case_whole_quiz(args, folder):
    write_picture(folder)
    t = Tmux("quiz", folder, colorterm="")  # the 256-colour path
    try:
        start_program(t, args.program)
        through_report_to_menu(t)
        t.type("1")
        t.keys("Enter")
        for n, answer in enumerate(QUIZ, start=1):
            t.wait_row(1, title(n))
            if n == 1:
                # Not one of the offered numbers: the screen comes back, nothing else.
                t.type("5")
                t.wait_row(14, answer_prompt() + " 5")
                t.keys("Enter")
                t.wait_row(14, answer_prompt(), "question 1 drawn again")
                expect(all(t.row(r) == "" for r in range(15, 31)), "question 1 not drawn afresh", t)
            if n == 2:
                t.type("x")
                t.wait_row(13, answer_prompt() + " x")
                t.keys("Enter")
                wait_until("Redo from start", lambda: "Redo from start" in [l.rstrip() for l in t.lines()], t)
                lines = [l.rstrip() for l in t.lines()]
                at = lines.index("Redo from start")
                expect(lines[at - 1] == "" and lines[at + 1] == answer_prompt(), "lines around Redo from start", t)
            if n == 6:
                shapes = "".join(t.lines()[5:14])
                expect(sum(1 for ch in shapes if "\u2500" <= ch <= "\u259f") > 10,
                       "question 6 shows no drawn figures", t)
            t.type(answer)
            t.keys("Enter")
        t.wait_row(1, RESULT_ROWS[0])
        t.wait_row(15, RESULT_ROWS[14])
        for n, text in enumerate(RESULT_ROWS, start=1):
            expect_row(t, n, text)
        expect(all(t.row(n) == "" for n in range(16, 31)), "rows below the findings are not empty", t)
        bar = t.cells()[4][4]
        expect(bar[0] == "█" and bar[1] == "idx(248)", "bar cell: %r (light grey is 248)" % (bar,), t)
        t.keys("Enter")
        wait_menu(t)
        leave_from_menu(t, args.program)
    finally:
        t.kill()


def case_farewell(args, folder):
    write_picture(folder)
    t = Tmux("farewell", folder)
    try:
        start_program(t, args.program)
        through_report_to_menu(t)
        t.type("4")
        t.keys("Enter")
        wait_until("a quotation", lambda: t.row(2) == "" and t.row(1) != "" and menu_heading() not in t.row(1), t)
        quote = t.row(1)
        expect(all(t.row(n) == "" for n in range(2, 31)), "rows 2 to 30 are not empty", t)
        expect(t.alternate(), "the quotation is not on the alternate screen", t)
        # No key: the program ends by itself after five seconds.
        expect_shell_back(t, report()[4])
        expect(quote not in [l.rstrip() for l in t.lines()], "the quotation was left on the normal screen", t)
    finally:
        t.kill()


def interrupt_ctrl_c(t):
    t.keys("C-c")


def interrupt_signal(sig):
    def send(t):
        children = subprocess.run(["ps", "-o", "pid=", "--ppid", str(t.pane_pid())], capture_output=True,
                                  text=True).stdout.split()
        expect(len(children) == 1, "expected one program under the shell, found %r" % children, t)
        os.kill(int(children[0]), sig)
    return send


INTERRUPTS = {
    "ctrl_c": interrupt_ctrl_c,
    "sigint": interrupt_signal(signal.SIGINT),
    "sigterm": interrupt_signal(signal.SIGTERM),
    "sighup": interrupt_signal(signal.SIGHUP),
}


def case_interrupt(args, folder, how):
    write_picture(folder)
    t = Tmux("int-" + how, folder)
    try:
        start_program(t, args.program)
        through_report_to_menu(t)
        t.type("1")
        t.keys("Enter")
        t.wait_row(1, title(1))
        t.type("1")
        t.keys("Enter")
        t.wait_row(1, title(2))
        t.type("1")  # in the middle of typing an answer
        wait_until("the typed answer", lambda: answer_prompt() + " 1" in t.lines()[12], t)
        INTERRUPTS[how](t)
        expect_shell_back(t, report()[4])
    finally:
        t.kill()


FAILURES = [
    ("missing", None, catalogue()["picture"]["notFound"]),
    ("foreign", b"MB" + bytes(100), catalogue()["picture"]["notBitmap"]),
    ("not256", b"BM", catalogue()["picture"]["not256Colours"]),
]


def case_failure_messages(args, folder):
    for name, content, message in FAILURES:
        sub = os.path.join(folder, name)
        os.mkdir(sub)
        if content is not None:
            with open(os.path.join(sub, "HIPPI.BMP"), "wb") as f:
                f.write(content)
        t = Tmux("fail-" + name, sub)
        try:
            start_program(t, args.program)
            wait_until("the end after " + name, lambda: any(is_exit_line(l) for l in t.lines()), t)
            lines = [l.rstrip() for l in t.lines()]
            at = lines.index("valmiina")
            end = next(i for i, l in enumerate(lines) if is_exit_line(l))
            # The program's own line on standard error comes between, below the given-back screen.
            expect(lines[at + 1] == message and lines[end] == "rc=0" and end > at + 2,
                   "%s: %r" % (name, lines[at + 1:end + 1]), t)
            expect(not t.alternate(), "%s: left on the alternate screen" % name, t)
            expect_sane_terminal(t)
        finally:
            t.kill()


def case_small_terminal(args, folder):
    write_picture(folder)
    t = Tmux("small", folder, width=70, height=24)
    try:
        start_past_report(t, args.program)
        t.wait_row(1, frontend_text("terminalTooSmall", 40, 25, 70, 24))
        expect(all(t.row(n) == "" for n in range(2, 25)), "more than the one-line notice", t)
        t.tmux("resize-window", "-x", "80", "-y", "30")
        # The hold runs on while the notice shows, so the menu may already be there.
        wait_until("the picture after growing", lambda: picture_shown(t) and not t.row(1).startswith(frontend_text("terminalTooSmall")[:10]), t)
        t.keys("Enter")
        wait_menu(t)
        t.tmux("resize-window", "-x", "79", "-y", "30")
        t.wait_row(1, frontend_text("terminalTooSmall", 80, 30, 79, 30))
        t.type("ä")  # the program goes on while the notice shows
        t.tmux("resize-window", "-x", "80", "-y", "30")
        t.wait_row(23, menu_prompt() + " ä")
        expect_menu(t)
        t.tmux("resize-window", "-x", "100", "-y", "40")
        # Centred: 10 columns and 5 rows to each side, nothing left in the top left.
        wait_until("the menu centred in a larger window", lambda: len(t.lines()) >= 40 and
                   t.lines()[27][10:].rstrip() == menu_prompt() + " ä" and t.row(1) == "", t)
        expect_menu(t, 5, 10)
        t.keys("BSpace")
        leave_from_menu(t, args.program)
    finally:
        t.kill()


def notice_sizes(t):
    """The two sizes the too-small notice names, as it shows them over its rows: needed, now."""
    text = " ".join(l.strip() for l in t.lines() if l.strip())
    sizes = re.findall(r"(?<![0-9])([0-9]+)x([0-9]+)(?![0-9])", text)
    return [(int(c), int(r)) for c, r in sizes]


def case_small_terminal_follows(args, folder):
    """The notice follows each resize and the screen behind it: the picture needs 40x25, the menu
    80x30; on a narrow terminal it wraps with its numbers whole; at enough size the screen is back."""
    write_picture(folder)
    t = Tmux("follows", folder, width=60, height=20)
    try:
        start_past_report(t, args.program)
        wait_until("the notice for the picture at 60x20", lambda: notice_sizes(t) == [(40, 25), (60, 20)], t)
        # The picture's hold runs out behind the notice: the menu's size is asked for.
        wait_until("the notice for the menu at 60x20", lambda: notice_sizes(t) == [(80, 30), (60, 20)], t)
        for cols, rows in ((70, 26), (47, 30), (60, 20)):
            t.tmux("resize-window", "-x", str(cols), "-y", str(rows))
            wait_until("the notice at %dx%d" % (cols, rows), lambda: notice_sizes(t) == [(80, 30), (cols, rows)], t)
            expect(all(len(l.rstrip()) <= cols for l in t.lines()), "a notice row wider than the terminal", t)
        t.tmux("resize-window", "-x", "80", "-y", "30")
        wait_menu(t)
        expect_menu(t)
        leave_from_menu(t, args.program)
    finally:
        t.kill()


def case_small_terminal_picture(args, folder):
    """At the picture: the notice at 60x20, the picture back at each size that holds 40x25."""
    write_picture(folder)
    t = Tmux("picture", folder, width=60, height=20)
    try:
        start_past_report(t, args.program)
        wait_until("the notice for the picture at 60x20", lambda: notice_sizes(t) == [(40, 25), (60, 20)], t)
        for cols, rows in ((70, 26), (47, 30), (80, 30)):
            t.tmux("resize-window", "-x", str(cols), "-y", str(rows))
            wait_until("the picture at %dx%d" % (cols, rows), lambda: picture_shown(t) and not notice_sizes(t), t)
        t.keys("Enter")
        wait_menu(t)
        leave_from_menu(t, args.program)
    finally:
        t.kill()


CASES = {
    "report_and_menu": case_report_and_menu,
    "whole_quiz": case_whole_quiz,
    "farewell": case_farewell,
    "failure_messages": case_failure_messages,
    "small_terminal": case_small_terminal,
    "small_terminal_follows": case_small_terminal_follows,
    "small_terminal_picture": case_small_terminal_picture,
    "english_menu": case_english_menu,
}
for _how in INTERRUPTS:
    CASES["interrupt_" + _how] = (lambda how: lambda a, f: case_interrupt(a, f, how))(_how)


if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "program"))
