#!/usr/bin/env python3
"""The terminal host alone, through the probe program: start-up text, line input, both modes, crashes.

Usage: tmux_host_e2e.py --probe PATH CASE
Each case runs on a tmux server of its own socket and kills only that server.
"""
import signal
import sys

from support.cases import run_case_main
from support.check import check as expect
from support.tmux import BLACK, Tmux, expect_sane_terminal, is_exit_line, key_in_hold, picture_shown
from support.wait import wait_until


def case_probe(args, folder):
    """The host alone, through a small program of its own."""
    t = Tmux("probe", folder)
    try:
        t.keys("echo valmiina; %s; echo rc=$?" % args.probe, "Enter")
        wait_until("the start-up text", lambda: "Paina Enter, niin jatketaan" in t.lines(), t)
        lines = [l.rstrip() for l in t.lines()]
        at = lines.index("valmiina")
        expect(lines[at + 1] == "Koetin: alkuteksti", "start-up text below the shell's", t)
        t.type("x")  # not Enter: the wait goes on
        t.keys("Enter")
        t.wait_row(21, "Kirjoita?")
        expect(t.row(2)[29:35] == "KOETIN", "row 2: %r" % t.row(2), t)
        expect(t.cells()[5][29] == ("K", "rgb(255,255,85)", BLACK), "yellow text: %r" % (t.cells()[5][29],), t)
        circle = "".join(t.row(n)[1:79] for n in range(12, 18))
        expect(len(circle.replace(" ", "").replace("▎", "").replace("▊", "")) > 8, "the circle is missing", t)
        t.type("  hällö Äx")
        t.keys("BSpace")
        t.type("ö  ")
        t.keys("Enter")
        t.wait_row(22, "Sait: [hällö Äö]")
        t.type("12,3")
        t.keys("Enter")
        wait_until("Redo from start", lambda: t.row(25) == "Redo from start" and t.row(26) == "Numero?", t)
        t.type("2.5")
        t.keys("Enter")
        t.wait_row(27, "Luku: 2")
        t.wait_row(28, "Paina jotain")
        t.keys("Escape")  # a lone Esc ends the wait
        t.wait_row(28, "Paina jotain?")
        t.keys("Enter")
        # Text row 22 of 25 spread over the 30 rows of the 4:3 area: its middle is in row 26.
        wait_until("40-column text spread over the picture's area", lambda: "K O E T I N . B M P" in t.row(26), t)
        expect(t.row(26) == " " * 30 + "K O E T I N . B M P", "row 26: %r" % t.row(26), t)
        expect(picture_shown(t), "the poked pixels are not drawn", t)
        t.keys("Enter")
        t.wait_row(1, "Loppu")
        key_in_hold(t, args.probe, lambda: True, "the last screen")  # the hold's own end: the farewell case
        expect_back(t, "Koetin: alkuteksti")
    finally:
        t.kill()


CRASHES = {"abort": 128 + signal.SIGABRT, "throw": 128 + signal.SIGABRT, "segv": 128 + signal.SIGSEGV}


def case_crash(args, folder, how):
    """A crash on the alternate screen still gives the terminal back."""
    t = Tmux("crash-" + how, folder)
    try:
        t.keys("echo valmiina; %s %s; echo rc=$?" % (args.probe, how), "Enter")
        t.wait_row(2, "Paina Enter?")
        expect(t.alternate(), "the probe is not on the alternate screen", t)
        t.keys("Enter")
        wait_until("the crash", lambda: not t.alternate() and any(is_exit_line(l) for l in t.lines()), t)
        lines = [l.rstrip() for l in t.lines()]
        rc = next(l for l in lines if is_exit_line(l))
        expect(rc == "rc=%d" % CRASHES[how], "exit status after %s: %s" % (how, rc), t)
        expect_sane_terminal(t)
    finally:
        t.kill()


def expect_back(t, kept_text):
    """The probe has ended normally: normal screen with its start-up text, exit code 0, a sane terminal."""
    wait_until("the probe's end", lambda: not t.alternate() and any(is_exit_line(l) for l in t.lines()), t)
    lines = [l.rstrip() for l in t.lines()]
    expect("rc=0" in lines, "exit code is not 0", t)
    expect(kept_text in lines, "%r is no longer on the normal screen" % kept_text, t)
    expect_sane_terminal(t)


CASES = {"probe": case_probe}
for _how in CRASHES:
    CASES["crash_" + _how] = (lambda how: lambda a, f: case_crash(a, f, how))(_how)


if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "probe"))
