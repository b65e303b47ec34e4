#!/usr/bin/env python3
"""The built program in real terminal emulators under Xvfb: the picture, the menu and question 6
compared with the headless host's frames, and in Latin-1 and ASCII terminals every text row.

Usage: emulator_e2e.py --program PATH --references DIR CASE [--keep] [--json FILE]
DIR is what screen_references wrote. Prints the figures it measured; fails when one misses its goal.
"""
import argparse
import functools
import json
import os
import signal
import subprocess
import sys
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from emulator_session import ROWS, COLS, EmulatorSession, cpu_nanoseconds, kitty, mlterm, xterm  # noqa: E402
from similarity import bounding_box, cell_groups, flood, grown, luma, resample, sample_centres, ssim  # noqa: E402
from support.check import Failure  # noqa: E402
from support.images import read_png  # noqa: E402
from support.texts import REPORT  # noqa: E402
from support.tmux import CURSOR_AT_END  # noqa: E402

CASE_SECONDS = 240  # a hang guard for one case, not a measurement
PICTURE_WAIT = 7.0  # the picture holds ten seconds: it is taken well before they end
SAMPLE_PICTURE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                              "assets", "HIPPI.BMP")
# Answers to questions 1 to 5 that lead straight to question 6.
TO_QUESTION_6 = ["1", "1", "1", "2", "1"]

# Goals: structural similarity at least this, the picture's aspect within this share of 4:3.
PIXELS = {"similarity": 0.97, "aspect": 0.015}
SYMBOLS_24 = {"similarity": 0.80, "aspect": 0.03}
SYMBOLS_256 = {"similarity": 0.65, "aspect": 0.03}

SIXEL_256 = ("-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256")
CASES = {
    # name: (emulator, the program's environment, goal for the picture, goal for the menu and question 6)
    # The similarity and aspect goals are the picture's; the menu and question 6 must show figures
    # that close and keep their shape (their similarity is reported).
    "xterm_truecolour": (xterm(), {"COLORTERM": "truecolor"}, SYMBOLS_24, SYMBOLS_24),
    "xterm_256": (xterm(), {}, SYMBOLS_256, SYMBOLS_256),
    "xterm_sixel": (xterm(*SIXEL_256), {}, PIXELS, PIXELS),
    # 16 colour registers cannot hold the picture's colours: it gets the 256-colour goal; the
    # 16-colour screens fit them exactly.
    "xterm_sixel_16": (xterm("-ti", "vt340"), {}, SYMBOLS_256, PIXELS),
    "kitty": (kitty(), {}, PIXELS, PIXELS),
    "mlterm": (mlterm(), {}, PIXELS, PIXELS),
    # A larger terminal: the screen centred, the picture as large as 4:3 allows.
    "kitty_120x40": (kitty(), {}, PIXELS, PIXELS, (120, 40)),
    "xterm_sixel_120x40": (xterm(*SIXEL_256), {}, PIXELS, PIXELS, (120, 40)),
    "xterm_truecolour_120x40": (xterm(), {"COLORTERM": "truecolor"}, SYMBOLS_24, SYMBOLS_24, (120, 40)),
}
TEXT_CASES = {
    # name: (locale, Python codec of the terminal's bytes)
    "xterm_latin1": ("fi_FI.ISO-8859-1", "latin-1"),
    "xterm_ascii": ("C", "ascii"),
}
ASCII_LETTERS = str.maketrans("äöÄÖåÅéü", "aoAOaAeu")


@functools.lru_cache(maxsize=None)
def reference(folder, name):
    """A headless frame (read only once: the PNG decoder is plain Python)."""
    img = read_png(os.path.join(folder, name + ".png"))
    rgb = np.frombuffer(img.rgb, dtype=np.uint8).reshape(img.height, img.width, 3)
    rgb.flags.writeable = False
    return rgb


def text_rows(folder, name):
    return open(os.path.join(folder, name + ".txt"), encoding="utf-8").read().split("\n")[:ROWS]


def mask_rows(folder, name):
    return open(os.path.join(folder, name + ".mask")).read().split("\n")[:ROWS]


# ---------------------------------------------------------------- figures

def picture_figures(area, ref):
    """Similarity at 320 x 200 of the picture's box (the sample picture has no black pixel), taken
    at the centre of each picture pixel's place, and the box's aspect against 4:3 as a signed share."""
    shot = luma(area)
    box = bounding_box(shot > 12)
    if box is None:
        return {"similarity": 0.0, "aspect": None}
    x, y, w, h = box
    score = ssim(sample_centres(shot[y:y + h, x:x + w], ref.shape[1], ref.shape[0]), luma(ref))
    return {"similarity": round(score, 3), "aspect": round((w / h) / (4 / 3) - 1, 4), "box": box}


def graphics_weight(mask, height, width):
    """The pixels of the cells that hold graphics."""
    weight = np.zeros((height, width), dtype=bool)
    for r, line in enumerate(mask):
        for c, ch in enumerate(line):
            if ch == "#":
                weight[r * height // ROWS:(r + 1) * height // ROWS, c * width // COLS:(c + 1) * width // COLS] = True
    return weight


def figure_lines(shot, weight, line_luma):
    # A one-pixel line steps diagonally; grown by a pixel, its steps touch side by side.
    return grown((shot > 0.4 * line_luma) & weight, 1)


def cell_box(group, ch, cw):
    rows = [r for r, _ in group]
    cols = [c for _, c in group]
    return int(min(cols) * cw), int(min(rows) * ch), int((max(cols) + 1) * cw), int((max(rows) + 1) * ch)


def figure_faults(shot, ref, weight, mask, line_luma):
    """Per figure (named by its first cell): whether its line lets a flood from its inside out, and
    whether its lit pixels reach further than half a cell from where the frame's do on any side (an
    edge that overshoots, a squashed shape)."""
    height, width = shot.shape
    ch, cw = height / ROWS, width / COLS
    ref_line, shot_line = figure_lines(ref, weight, line_luma), figure_lines(shot, weight, line_luma)
    open_ones, misshapen = [], []
    for group in cell_groups(mask):
        x0, y0, x1, y1 = cell_box(group, ch, cw)
        seed = ((x0 + x1) // 2, (y0 + y1) // 2)
        box = np.zeros_like(weight)
        box[y0:y1, x0:x1] = True
        # The frame's own inside, which must stay within the figure's cells.
        inside = flood(ref_line, seed, box)
        if inside is None:
            raise Failure("the reference's figure at cell %s does not close: the check is broken" % (min(group),))
        # Symbols put a line up to half a cell off the true one: a flood counts as out once it is
        # a cell beyond the true inside, or out of the figure's cells.
        if flood(shot_line, seed, box & grown(inside, int(max(cw, ch)))) is None:
            open_ones.append(min(group))
        want, got = bounding_box(ref_line & box), bounding_box(shot_line & box)
        slack = (max(2, cw / 2), max(2, ch / 2))
        if got is None or any(abs(a - b) > slack[k % 2] for k, (a, b) in
                              enumerate(zip(edges(want), edges(got)))):
            misshapen.append(min(group))
    return sorted(open_ones), sorted(misshapen)


def edges(box):
    x, y, w, h = box
    return x, y, x + w, y + h


def stray_cells(area, text_rows, mask):
    """(row, col) of the cells that the frame leaves blank but the screenshot does not: what is left
    of an earlier screen, or drawing beyond its cells. The cell after a row's text may hold the input
    cursor."""
    height, width = area.shape[:2]
    shot = luma(area)
    stray = []
    for r in range(ROWS):
        text = text_rows[r] if r < len(text_rows) else ""
        for c in range(COLS):
            blank = (c >= len(text) or text[c] == " ") and mask[r][c] != "#"
            if not blank or c == len(text.rstrip()) + 1:
                continue
            cell = shot[r * height // ROWS:(r + 1) * height // ROWS, c * width // COLS:(c + 1) * width // COLS]
            if cell.max() > 40:
                stray.append((r, c))
    return stray


def screen_figures(area, ref, mask):
    """Similarity of the graphics cells against the frame resampled to the screenshot (reported: thin
    lines drawn with symbols sit where the symbols put them), the figures whose lines do not close
    and those whose shape is off."""
    height, width = area.shape[:2]
    weight = graphics_weight(mask, height, width)
    ref_luma = resample(luma(ref), width, height)
    line_luma = float(luma(ref)[graphics_weight(mask, ref.shape[0], ref.shape[1])].max())
    shot = luma(area)
    open_ones, misshapen = figure_faults(shot, ref_luma, weight, mask, line_luma)
    return {"similarity": round(ssim(shot, ref_luma, weight), 3), "open_figures": open_ones,
            "misshapen_figures": misshapen}


def goal_misses(name, figures, goal):
    """The picture against its goals; the menu and question 6 by their figures' lines and shapes."""
    misses = []
    if "aspect" in figures and figures["similarity"] < goal["similarity"]:
        misses.append("%s: similarity %.3f < %.2f" % (name, figures["similarity"], goal["similarity"]))
    if "aspect" in figures and (figures["aspect"] is None or abs(figures["aspect"]) > goal["aspect"]):
        misses.append("%s: aspect %s, not within %.1f %% of 4:3" % (name, figures["aspect"], 100 * goal["aspect"]))
    if figures.get("open_figures"):
        misses.append("%s: figures that do not close at cells %s" % (name, figures["open_figures"]))
    if figures.get("stray_cells"):
        misses.append("%s: blank cells that show something: %s" % (name, figures["stray_cells"][:12]))
    if figures.get("outside"):
        misses.append("%s: something shows outside the screen's area" % name)
    if figures.get("misshapen_figures"):
        misses.append("%s: figures out of shape at cells %s" % (name, figures["misshapen_figures"]))
    return misses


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
        if name == "picture":
            # Taken before the picture's ten seconds are over, whatever it shows by then.
            shown = s.wait_screen(name, before=shown, timeout=PICTURE_WAIT, or_as_it_is=True)
        else:
            shown = s.wait_screen(name, before=shown)
        on_screen(name, shown)


def redraw_cpu_ms(s, times=5):
    """The program's CPU for drawing the menu again (a choice that is not one), per redraw."""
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


def measure(program, references, case, keep=False, cpu=False):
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
        figures["misses"] = (goal_misses("picture", figures["picture"], picture_goal) +
                             goal_misses("menu", figures["menu"], screen_goal) +
                             goal_misses("question 6", figures["question6"], screen_goal))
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
                figures["misses"] += text_misses(s.printed_rows(), codec, REPORT, [], "report")
            elif name in ("menu", "question6"):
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
    parser.add_argument("case", choices=sorted(CASES) + sorted(TEXT_CASES))
    args = parser.parse_args()

    def out_of_time(signum, frame):
        raise Failure("the case ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(CASE_SECONDS)
    try:
        if args.case in CASES:
            figures = measure(args.program, args.references, args.case, args.keep, args.cpu)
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
