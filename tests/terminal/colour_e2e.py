#!/usr/bin/env python3
"""24-bit colour asked of the terminal when COLORTERM does not say, against scripted answers:
with and without XTGETTCAP, a direct colour kept or turned into an index, answers that come
late, and garbled ones. Nothing of an answer is typed: the menu takes 4 and Enter and ends.

Usage: colour_e2e.py --program PATH CASE
"""
import os
import sys
from collections import namedtuple

from support.cases import run_case_main
from support.check import check
from support.images import write_block_picture
from support.pty import DEVICE_ATTRIBUTES_ANSWER, DEVICE_ATTRIBUTES_QUERY, PtyProgram

NAMES_QUESTION = b"\x1bP+q5247;5463\x1b\\"
RENDITION_QUESTION = b"\x1bP$qm\x1b\\"
NAMES_RGB = b"\x1bP1+r5247=38\x1b\\"
NAMES_UNKNOWN = b"\x1bP0+r5247\x1b\\"
KEPT_DIRECT = b"\x1bP1$r0;38:2::1:2:3m\x1b\\"  # as xterm answers
KEPT_INDEX = b"\x1bP1$r0;38;5;16m\x1b\\"
TRUE, INDEXED = "24-bit", "256 colours"

# answers: to the two questions, before the device attributes' answer; late: sent once the
# menu is drawn; depth: of the menu first, then after the late answer.
Case = namedtuple("Case", "names rendition late depth depth_after")
CASES = {
    "silent_terminal": Case(None, None, None, INDEXED, None),
    "xtgettcap_rgb": Case(NAMES_RGB, None, None, TRUE, None),
    "no_xtgettcap_direct_colour_kept": Case(None, KEPT_DIRECT, None, TRUE, None),
    "xtgettcap_unknown_direct_colour_kept": Case(NAMES_UNKNOWN, KEPT_DIRECT, None, TRUE, None),
    "direct_colour_turned_into_an_index": Case(NAMES_UNKNOWN, KEPT_INDEX, None, INDEXED, None),
    "late_answer": Case(None, None, NAMES_RGB, INDEXED, TRUE),
    "garbled_answer": Case(b"\x1bP1+r52", b"\x1bP1$r0;38:2", None, INDEXED, None),
    # Cut short by a late answer to the device attributes.
    "garbled_late_answer": Case(None, None, b"\x1bP1+r5247=3\x1b[?1;2c", INDEXED, INDEXED),
}


def depth_of(out):
    """Which colours the terminal was told to draw with."""
    if b"38;2;" in out or b"48;2;" in out:
        return TRUE
    return INDEXED if b"38;5;" in out or b"48;5;" in out else "no colours"


def run_case(args, folder, case):
    write_block_picture(os.path.join(folder, "HIPPI.BMP"), [(i, i // 2, 255 - i) for i in range(256)])
    answers = [(q, a) for q, a in ((NAMES_QUESTION, case.names), (RENDITION_QUESTION, case.rendition)) if a]
    answers.append((DEVICE_ATTRIBUTES_QUERY, DEVICE_ATTRIBUTES_ANSWER))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color", "LANG": "C.UTF-8"}
    p = PtyProgram(args.program, folder, env, answers=answers)
    try:
        p.through_picture_to_menu()
        # What was drawn after the questions (one of which sets a 24-bit colour itself).
        menu = p.out[p.out.rfind(DEVICE_ATTRIBUTES_QUERY) + len(DEVICE_ATTRIBUTES_QUERY):]
        check(NAMES_QUESTION in p.out and RENDITION_QUESTION in p.out, "the questions were not asked")
        check(depth_of(menu) == case.depth, "the menu in %s, not %s" % (depth_of(menu), case.depth))
        if case.late:
            mark = len(p.out)
            p.send(case.late)
            if case.depth_after == TRUE:
                p.read_until(b"8;2;")
            # A late answer that changes nothing leaves the screen as it is.
            p.wait_idle("the menu after the late answer")
            check(depth_of(p.since(mark)) in (case.depth_after, "no colours"),
                  "after the late answer: %s" % depth_of(p.since(mark)))
        # Nothing of an answer was typed: the menu's input is empty, so 4 ends the program.
        p.leave_from_menu()
        status = p.wait_exit()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "the end: status %r" % status)
    finally:
        p.stop()


if __name__ == "__main__":
    cases = {name: (lambda c: lambda a, f: run_case(a, f, c))(case) for name, case in CASES.items()}
    sys.exit(run_case_main(cases, "program", needs=()))
