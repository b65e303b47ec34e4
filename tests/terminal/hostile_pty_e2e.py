#!/usr/bin/env python3
"""A hostile terminal on a pseudo-terminal of the test's own: one that reads slowly or not at all,
one of an absurd size, one with large cells, one whose answers come a byte at a time. In each case
the program ends, draws or ignores as it should, and the terminal's modes are given back.

Usage: hostile_pty_e2e.py --program PATH CASE
"""
import os
import re
import signal
import sys

from support.cases import run_case_main
from support.check import check
from support.hostile_terminal import (CLEAR, DA_QUERY, ENTER_ALTERNATE, KITTY_START, LEAVE_ALTERNATE,
                                      PLAIN_DA, SIXEL_START, HostileTerminal, kitty_terminal, sixel_terminal)
from support.procs import peak_rss_kib
from support.catalogue import frontend_text, menu_prompt, report

def expect_given_back(term, what, screen_too=True):
    """Modes exactly as found; where the terminal read on, the main screen and the cursor too."""
    check(term.modes() == term.modes_before, "%s: the terminal's modes were not given back" % what)
    if screen_too:
        out = term.out
        check(out.rfind(LEAVE_ALTERNATE) > out.rfind(ENTER_ALTERNATE), "%s: left on the alternate screen" % what)
        check(out.rfind(b"\x1b[?25h") > out.rfind(b"\x1b[?25l"), "%s: the cursor left hidden" % what)


def to_picture(term):
    """Past the report, to where the picture is being sent."""
    term.wait_for("the report's last line", lambda: report()[4].encode() in term.out)
    term.send(b"\r")
    term.wait_for("the alternate screen", lambda: ENTER_ALTERNATE in term.out)


def to_menu(term):
    """On to the menu once the picture is drawn and its hold waits for a key."""
    if ENTER_ALTERNATE not in term.out:
        to_picture(term)
    term.wait_idle("the picture drawn")
    mark = len(term.out)
    term.send(b"\r")
    term.wait_for("the menu's prompt", lambda: menu_prompt()[:-1].encode() in term.out[mark:])
    return mark


# 1. Ending while the terminal reads slowly or not at all.

def ending_on_slow_line(args, folder, answers, rate, how):
    term = HostileTerminal(args.program, folder, answers, rate=rate, cols=160, rows=50, noisy=True)
    try:
        to_picture(term)
        term.wait_for("the picture under way", lambda: len(term.out) > term.out.find(ENTER_ALTERNATE) + 200)
        if how == "ctrl_c":
            term.send(b"\x03")
        else:
            os.kill(term.pid, how)
        status = term.exit_status("on a line of %d B/s" % rate)
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "it should end cleanly: %#x" % status)
        expect_given_back(term, "on a line of %d B/s" % rate)
    finally:
        term.stop()


def case_slow_line_ctrl_c(args, folder):
    """A 9600-baud line: Ctrl+C while the picture goes out in symbols."""
    ending_on_slow_line(args, folder, {DA_QUERY: PLAIN_DA}, 960, "ctrl_c")


def case_slow_line_kitty_sigint(args, folder):
    """10 kB/s with a kitty picture of megabytes: SIGINT ends it."""
    ending_on_slow_line(args, folder, kitty_terminal(10, 20), 10_000, signal.SIGINT)


def case_stopped_reader(args, folder):
    """A terminal that stops reading with the picture half sent: the first SIGTERM, SIGHUP or SIGINT
    ends the program; its last bytes cannot reach the screen, but the modes come back."""
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        name = signal.Signals(sig).name
        term = HostileTerminal(args.program, folder, kitty_terminal(10, 20))
        try:
            to_picture(term)
            term.rate = 0
            # The program is stuck when the pseudo-terminal holds all it will take.
            term.wait_for("the program blocked on output", lambda: term.holds_unread(1024))
            os.kill(term.pid, sig)
            status = term.exit_status(name)
            check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
                  "%s: the first one should end it cleanly: %#x" % (name, status))
            expect_given_back(term, name, screen_too=False)
        finally:
            term.stop()


# 2. Terminals with large cells: every screen shows, and what is written per screen is bounded.

def shows_picture(term, start):
    """The picture as an image, or in symbols: then its cells in many colours."""
    out = term.out[start:]
    return SIXEL_START in out or KITTY_START + b"a=T" in out or out.count(b"48;2;") > 50


def through_picture_to_menu(term):
    """Past the report, the picture shown, on to the menu."""
    to_picture(term)
    start = term.out.rfind(ENTER_ALTERNATE)
    term.wait_for("the picture", lambda: shows_picture(term, start))
    to_menu(term)


def sixel_images(data):
    """(width, height) of each sixel image, from its raster attributes."""
    return [(int(w), int(h)) for w, h in re.findall(rb'\x1bP0;1;0q"1;1;(\d+);(\d+)', data)]


def whole_menu(term):
    """The bytes of one whole drawing of the menu: two resizes draw it twice, each from a clear,
    and the first drawing is what lies between the two clears."""
    mark = len(term.out)
    term.resize(81, 30)
    term.wait_for("the menu drawn again", lambda: CLEAR in term.out[mark:])
    term.resize(80, 30)
    term.wait_for("the menu drawn once more", lambda: term.out.count(CLEAR, mark) >= 2
                  and menu_prompt()[:-1].encode() in term.out[term.out.rfind(CLEAR):])
    first = term.out.find(CLEAR, mark)
    return term.out[first:term.out.find(CLEAR, first + 1)]


def case_large_cells_sixel(args, folder):
    for cell, limit in (((20, 39), None), ((13, 27), None), ((20, 39), (1200, 1200))):
        biggest = limit or (1000, 1000)
        term = HostileTerminal(args.program, folder, sixel_terminal(*cell, limit))
        try:
            through_picture_to_menu(term)
            images = sixel_images(whole_menu(term))
            what = "cells of %dx%d, largest image %s" % (cell + (biggest,))
            check(images, "%s: the menu's lines drew no image" % what)
            check(all(w <= biggest[0] and h <= biggest[1] for w, h in images),
                  "%s: images past what the terminal shows: %s" % (what, images))
            # The frame's top and bottom lines span 80 columns.
            check(sum(w for w, h in images if h == cell[1]) >= 2 * 80 * cell[0],
                  "%s: the frame's lines are not all there: %s" % (what, images))
            os.kill(term.pid, signal.SIGTERM)
            term.exit_status(what)
            expect_given_back(term, what)
        finally:
            term.stop()


def case_large_cells_kitty(args, folder):
    """Cells of 256 pixels: the picture shows, and a menu screen is a few MB at most."""
    term = HostileTerminal(args.program, folder, kitty_terminal(256, 256))
    try:
        through_picture_to_menu(term)
        size = len(whole_menu(term))
        check(size < 8 << 20, "%d bytes for one menu screen" % size)
        print("a menu screen with cells of 256 pixels: %d bytes" % size)
    finally:
        term.stop()


# 3. Sizes no terminal has: the program lives, in bounded memory.

def case_huge_sizes(args, folder):
    for cols, rows in ((65535, 65535), (3000, 3000)):
        what = "%dx%d" % (cols, rows)
        term = HostileTerminal(args.program, folder, {DA_QUERY: PLAIN_DA}, cols=cols, rows=rows)
        try:
            to_menu(term)
            term.resize(80, 30)
            mark = len(term.out)
            term.wait_for("the menu at 80x30", lambda: menu_prompt()[:-1].encode() in term.out[mark:])
            term.resize(cols, rows)  # and back, at the menu
            mark = len(term.out)
            term.wait_for("the menu at %s again" % what, lambda: menu_prompt()[:-1].encode() in term.out[mark:])
            peak = peak_rss_kib(term.pid)
            check(peak < 64 * 1024, "%s: peak memory %d KiB" % (what, peak))
            print("%s: peak memory %d KiB" % (what, peak))
            os.kill(term.pid, signal.SIGTERM)
            status = term.exit_status(what)
            check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "%s: %#x" % (what, status))
            expect_given_back(term, what)
        finally:
            term.stop()


def case_huge_side_too_small(args, folder):
    """Too small on one side and far past the drawn grid on the other: the notice tells the
    terminal's own size, not the grid's."""
    for cols, rows in ((65535, 20), (3000, 24), (30, 65535), (39, 500)):
        what = "%dx%d" % (cols, rows)
        term = HostileTerminal(args.program, folder, {DA_QUERY: PLAIN_DA}, cols=cols, rows=rows)
        try:
            to_picture(term)
            # Its words, in whatever rows a narrow terminal wraps them to.
            notice = b" ".join(frontend_text("terminalTooSmall", 40, 25, cols, rows).encode().split())
            term.wait_for("the notice for %s: %r" % (what, notice),
                          lambda: notice in b" ".join(re.sub(rb"\x1b\[[0-9;]*H", b" ", term.out).split()))
            os.kill(term.pid, signal.SIGTERM)
            status = term.exit_status(what)
            check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "%s: %#x" % (what, status))
        finally:
            term.stop()


# 4. Answers that come a byte at a time.

def case_split_answers(args, folder):
    """Each byte of every answer 60 ms after the one before: none of them is a key (the picture's
    hold goes on), and the sixel they announce is used."""
    term = HostileTerminal(args.program, folder, sixel_terminal(10, 20), gap=0.06)
    try:
        to_picture(term)
        start = term.out.rfind(ENTER_ALTERNATE)
        term.wait_for("a sixel picture", lambda: SIXEL_START in term.out[start:])
        # A resize redraws the picture, which shows that every answer byte was taken before it.
        term.resize(100, 30)
        mark = len(term.out)
        term.wait_for("the picture drawn again", lambda: SIXEL_START in term.out[mark:])
        check(menu_prompt()[:-1].encode() not in term.out, "the answers ended the picture's hold as keys")
        mark = len(term.out)
        term.send(b"\r")
        term.wait_for("the menu's prompt", lambda: menu_prompt()[:-1].encode() in term.out[mark:])
    finally:
        term.stop()


CASES = {
    "slow_line_ctrl_c": case_slow_line_ctrl_c,
    "slow_line_kitty_sigint": case_slow_line_kitty_sigint,
    "stopped_reader": case_stopped_reader,
    "large_cells_sixel": case_large_cells_sixel,
    "large_cells_kitty": case_large_cells_kitty,
    "huge_sizes": case_huge_sizes,
    "huge_side_too_small": case_huge_side_too_small,
    "split_answers": case_split_answers,
}

if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "program", needs=()))
