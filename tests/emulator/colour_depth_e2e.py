#!/usr/bin/env python3
"""xterm, which does not pass COLORTERM on, asked for 24-bit colour by the program itself: the
menu's light green is exact where xterm keeps direct colours, and the nearest of the 256 colours
where it is told not to.

Usage: colour_depth_e2e.py --program PATH CASE
"""
import argparse
import os
import signal
import sys

import numpy as np

from emulator_session import EmulatorSession, xterm
from support.check import Failure

SAMPLE_PICTURE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                              "assets", "HIPPI.BMP")
CASE_SECONDS = 200  # a hang guard for one case, not a measurement
# The menu's prompt and hint colour (light green, 6-bit 21,63,21), exact and as the nearest of the
# 256 standard colours.
EXACT, NEAREST = (85, 255, 85), (95, 255, 95)
CASES = {
    # name: (the emulator, whether its colours are exact)
    "xterm_direct": (xterm(), True),
    "xterm_without_direct_colours": (xterm("-xrm", "XTerm*directColor: false"), False),
}


def has(area, colour):
    return bool(np.all(area == np.array(colour, dtype=np.uint8), axis=2).any())


def run(program, case):
    emulator, exact = CASES[case]
    # No COLORTERM anywhere: what the program knows of the colours it asked for.
    s = EmulatorSession(case, program, SAMPLE_PICTURE, emulator)
    ok = False
    try:
        s.start()
        shown = s.wait_screen("report")
        s.key("Return")
        shown = s.wait_screen("picture", before=shown)
        s.key("Return")
        menu = s.screen_area(s.wait_screen("menu", before=shown))
        got = (has(menu, EXACT), has(menu, NEAREST))
        want = (exact, not exact)
        if got != want:
            raise Failure("the menu shows %s exact and %s the nearest light green; expected %s"
                          % (("with" if got[0] else "without"), ("with" if got[1] else "without"),
                             "exact colours" if exact else "the 256 colours"))
        ok = True
    finally:
        s.finish(not ok)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()

    def out_of_time(signum, frame):
        raise Failure("the case ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(CASE_SECONDS)
    try:
        run(os.path.abspath(args.program), args.case)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    print("passed", args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
