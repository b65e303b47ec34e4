#!/usr/bin/env python3
"""The built program in real terminal emulators under Xvfb: the picture, the menu and question 6
compared with the headless host's frames, and in Latin-1 and ASCII terminals every text row.

Usage: emulator_e2e.py --program PATH --references DIR CASE [--keep] [--json FILE]
DIR is what screen_references wrote. Prints the figures it measured; fails when one misses its goal.
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import time

from emulator_session import COLS, EmulatorSession, kitty, mlterm, xterm
from screen_scores import (PIXELS, SYMBOLS_24, SYMBOLS_256, goal_misses, mask_rows, picture_figures,
                           reference, screen_figures, stray_cells, text_rows)
from support.check import Failure
from support.procs import cpu_nanoseconds
from support.catalogue import report
from support.tmux import CURSOR_AT_END

CASE_SECONDS = 280  # a hang guard for one case, not a measurement
SAMPLE_PICTURE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                              "assets", "HIPPI.BMP")
# Answers to questions 1 to 5 that lead straight to question 6.
TO_QUESTION_6 = ["1", "1", "1", "2", "1"]

SIXEL_256 = ("-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256")
CASES = {
    # name: (emulator, the program's environment, goal for the picture, goal for the menu and question 6)
    # The similarity and aspect goals are the picture's; the menu and question 6 must show figures
    # that close and keep their shape (their similarity is reported).
    "xterm_truecolour": (xterm(), {"COLORTERM": "truecolor"}, SYMBOLS_24, SYMBOLS_24),
    # Without its direct colours xterm answers the colour question with an index: 256 colours.
    "xterm_256": (xterm("-xrm", "XTerm*directColor: false"), {}, SYMBOLS_256, SYMBOLS_256),
    "xterm_sixel": (xterm(*SIXEL_256), {}, PIXELS, PIXELS),
    # 16 colour registers cannot hold the picture's colours: it gets the 256-colour goal; the
    # 16-colour screens fit them exactly.
    "xterm_sixel_16": (xterm("-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 16"), {}, SYMBOLS_256, PIXELS),
    # As it comes: xterm 379 answers with more registers than the 16 of a real VT340.
    "xterm_vt340": (xterm("-ti", "vt340"), {}, PIXELS, PIXELS),
    # Cells of 14x28: the frame's lines, 80 cells wide, are wider than the 1000 pixels xterm shows of an image.
    "xterm_vt340_large_cells": (xterm(*SIXEL_256, "-fa", "DejaVu Sans Mono", "-fs", "17"), {}, PIXELS, PIXELS),
    "kitty": (kitty(), {}, PIXELS, PIXELS),
    "mlterm": (mlterm(), {}, PIXELS, PIXELS),
    # A larger terminal: the screen centred, the picture as large as 4:3 allows.
    "kitty_120x40": (kitty(), {}, PIXELS, PIXELS, (120, 40)),
    "xterm_sixel_120x40": (xterm(*SIXEL_256), {}, PIXELS, PIXELS, (120, 40)),
    "xterm_truecolour_120x40": (xterm(), {"COLORTERM": "truecolor"}, SYMBOLS_24, SYMBOLS_24, (120, 40)),
}
# Goals the symbol drawing does not reach yet: scripts/bench measures them against their goals
# (bench/emulator_bench.py), and the test holds the case to the rest.
BENCHMARKED = {
    "xterm_truecolour": ("similarity", "shape"),
    "xterm_256": ("similarity", "shape"),
    "xterm_truecolour_120x40": ("similarity", "shape"),
}
TEXT_CASES = {
    # name: (locale, Python codec of the terminal's bytes)
    "xterm_latin1": ("fi_FI.ISO-8859-1", "latin-1"),
    "xterm_ascii": ("C", "ascii"),
}
ASCII_LETTERS = str.maketrans("äöÄÖåÅéü", "aoAOaAeu")


# ---------------------------------------------------------------- runs

def through_screens(s, on_screen):
    """Report, picture, menu, questions 1 to 6; on_screen(name, capture) at each of them."""
    shown = s.wait_screen("report")
    on_screen("report", shown)
    for name, keys in [("picture", None), ("menu", None), ("question1", "1")] + \
            [("question%d" % (n + 2), a) for n, a in enumerate(TO_QUESTION_6)]:
        if keys:
            s.type(keys)
        s.key("Return")
        # The picture holds ten seconds: it is taken once drawn, as the program waits out the hold.
        shown = s.wait_screen(name, before=shown)
        on_screen(name, shown)


def redraw_cpu_ms(s, times=5):
    """For the benchmark: the program's CPU for drawing the menu again (a choice that is not one), per
    redraw, each taken once the CPU has stood still a while."""
    pid = s.program_pid()

    def settle():
        last, still = cpu_nanoseconds(pid), 0
        while still < 3:
            time.sleep(0.15)
            now = cpu_nanoseconds(pid)
            still = still + 1 if now == last else 0
            last = now
        return last

    before = settle()
    for _ in range(times):
        s.type("7")
        s.key("Return")
        settle()
    return round((settle() - before) / times / 1e6, 2)


def measure(program, references, case, keep=False, cpu=False, every_goal=False):
    emulator, env, picture_goal, screen_goal, *size = CASES[case]
    # Mesa's software OpenGL for kitty: Xvfb has no other.
    s = EmulatorSession(case, program, SAMPLE_PICTURE, emulator, {"LIBGL_ALWAYS_SOFTWARE": "1"}, env, *size)
    figures, ok = {"case": case}, False
    try:
        s.start()

        def on_screen(name, area):
            if name == "picture":
                figures["picture"] = picture_figures(area, reference(references, "picture"))
            elif name in ("menu", "question6"):
                screen = s.screen_area(area)
                figures[name] = screen_figures(screen, reference(references, name), mask_rows(references, name))
                figures[name]["stray_cells"] = stray_cells(screen, text_rows(references, name),
                                                           mask_rows(references, name))
                figures[name]["outside"] = s.outside_shows(area)
            if name == "menu" and cpu:
                figures["redraw_cpu_ms"] = redraw_cpu_ms(s)

        through_screens(s, on_screen)
        left = () if every_goal else BENCHMARKED.get(case, ())
        figures["misses"] = (goal_misses("picture", figures["picture"], picture_goal, left) +
                             goal_misses("menu", figures["menu"], screen_goal, left) +
                             goal_misses("question 6", figures["question6"], screen_goal, left))
        # The terminal's own complaints about what the program asked of it, kept on its standard error.
        with open(os.path.join(s.dir, "emulator.log"), "rb") as f:
            complaints = [l for l in f.read().decode("utf-8", "replace").splitlines() if "PARSE ERROR" in l]
        figures["misses"] += ["the terminal's parse error: " + l for l in complaints]
        ok = True
        return figures
    finally:
        s.finish(keep or not ok or bool(figures.get("misses")))


def locale_env(folder, name):
    """A Latin-1 locale compiled into the case's own folder: the machine needs none installed."""
    if name == "C":
        return {"LANG": "C"}
    path = os.path.join(folder, "locales")
    os.makedirs(path, exist_ok=True)
    language, charset = name.split(".")
    subprocess.run(["localedef", "-i", language, "-f", charset, os.path.join(path, name)], check=True,
                   capture_output=True, timeout=120)
    return {"LANG": name, "LOCPATH": path}


def text_misses(printed, codec, expected_rows, mask, what):
    """Every text cell as the frame has it (letters the set lacks as their ASCII one), every other
    cell a printable character of the set, every row its 80 columns. xterm prints in UTF-8 what it
    shows, so bytes it could not show come out as the wrong characters."""
    rows = printed.decode("utf-8", errors="replace").split("\n")
    misses = []
    for r, want in enumerate(expected_rows):
        got = CURSOR_AT_END.sub(r" \1", rows[r].rstrip("\r") if r < len(rows) else "")
        got = got + " " * (COLS - len(got))
        try:
            got.encode(codec)
        except UnicodeEncodeError:
            misses.append("%s row %d: %r holds a character outside the set" % (what, r + 1, got.rstrip()))
            continue
        if codec == "ascii":
            want = want.translate(ASCII_LETTERS)
        want = want + " " * (COLS - len(want))
        for c in range(COLS):
            graphics = r < len(mask) and c < len(mask[r]) and mask[r][c] == "#"
            if len(got) != COLS or (not graphics and got[c] != want[c]) or not got[c].isprintable():
                misses.append("%s row %d: %r, expected %r" % (what, r + 1, got.rstrip(), want.rstrip()))
                break
    return misses


def measure_text(program, references, case, keep=False):
    locale, codec = TEXT_CASES[case]
    s = EmulatorSession(case, program, SAMPLE_PICTURE, xterm(), None)
    figures, ok = {"case": case, "misses": []}, False
    try:
        s.extra_env = locale_env(s.dir, locale)

        def on_screen(name, area):
            if name == "report":
                figures["misses"] += text_misses(s.printed_rows(), codec, report(), [], "report")
            elif name == "picture":
                pass  # coloured blanks, or an image: no text to read
            else:
                figures["misses"] += text_misses(s.printed_rows(), codec, text_rows(references, name),
                                                 mask_rows(references, name), name)

        s.start()
        through_screens(s, on_screen)
        ok = True
        return figures
    finally:
        s.finish(keep or not ok or bool(figures["misses"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--references", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the screenshots of a passing case too")
    parser.add_argument("--cpu", action="store_true", help="also measure the CPU of a menu redraw")
    parser.add_argument("--json", help="write the figures here too")
    parser.add_argument("--every-goal", action="store_true", help="also the goals the benchmark table measures")
    parser.add_argument("case", choices=sorted(CASES) + sorted(TEXT_CASES))
    args = parser.parse_args()

    def out_of_time(signum, frame):
        raise Failure("the case ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(CASE_SECONDS)
    try:
        if args.case in CASES:
            figures = measure(args.program, args.references, args.case, args.keep, args.cpu, args.every_goal)
        else:
            figures = measure_text(args.program, args.references, args.case, args.keep)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    text = json.dumps(figures)
    print(text)
    if args.json:
        with open(args.json, "w") as f:
            f.write(text + "\n")
    if figures["misses"]:
        print("FAILED %s:\n  %s" % (args.case, "\n  ".join(figures["misses"])), file=sys.stderr)
        return 1
    print("passed", args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
