#!/usr/bin/env python3
"""What the terminal frontend shows around the text: the input cursor it draws itself, and a clean
screen after the end in GNU screen, which has no alternate screen unless its user turns it on.

Usage: tmux_text_e2e.py --program PATH CASE
Each case runs on a tmux server of its own socket and ends only that server.
"""
import os
import sys

from support.cases import run_case_main
from support.check import check as expect
from support.procs import end_process
from support.catalogue import menu_heading, menu_prompt, report
from support.tmux import (BLACK, LIGHT_GREEN, Tmux, is_exit_line, skip_farewell, start_program,
                          through_report_to_menu, write_picture)
from support.wait import wait_until

PROMPT_ROW = 23
INPUT_COL = len(menu_prompt()) + 2  # one blank after the prompt, 1-based


def cursor_cell(t):
    return t.cells()[PROMPT_ROW - 1][INPUT_COL - 1]


def terminal_cursor_hidden(t):
    return t.tmux("display-message", "-p", "#{cursor_flag}").strip() == "0"


def case_input_cursor(args, folder):
    write_picture(folder)
    with Tmux("cursor", folder) as t:
        start_program(t, args.program)
        through_report_to_menu(t)
        # A blinking underline in the input's colour, where the next key goes; the terminal's own stays hidden.
        wait_until("the drawn cursor", lambda: cursor_cell(t) == ("_", LIGHT_GREEN, BLACK), t)
        expect(terminal_cursor_hidden(t), "the terminal's own cursor shows at the prompt", t)
        wait_until("the cursor's blink", lambda: t.raw_lines()[PROMPT_ROW - 1].rstrip() == menu_prompt(), t)
        wait_until("the cursor back after its blink", lambda: cursor_cell(t)[0] == "_", t)
        t.type("7")
        wait_until("the cursor after a key", lambda: t.raw_lines()[PROMPT_ROW - 1].rstrip() == menu_prompt() + " 7_", t)
        expect(terminal_cursor_hidden(t), "the terminal's own cursor shows while typing", t)
        t.keys("BSpace")
        wait_until("the cursor back at the start", lambda: cursor_cell(t) == ("_", LIGHT_GREEN, BLACK), t)
        t.type("4")
        t.keys("Enter")
        skip_farewell(t, args.program)
        wait_until("the program's end", lambda: any(is_exit_line(l) for l in t.lines()), t)


def case_pane_title(args, folder):
    # tmux takes any string sequence it does not know for the pane's title and keeps it after the end.
    write_picture(folder)
    with Tmux("title", folder) as t:
        title = lambda: t.tmux("display-message", "-p", "#{pane_title}").strip()
        before = title()
        start_program(t, args.program)
        through_report_to_menu(t)
        expect(title() == before, "the pane's title while the program runs: %r, before it: %r" % (title(), before), t)
        t.type("4")
        t.keys("Enter")
        skip_farewell(t, args.program)
        wait_until("the program's end", lambda: any(is_exit_line(l) for l in t.lines()), t)
        expect(title() == before, "the pane's title after the end: %r, before it: %r" % (title(), before), t)


class GnuScreen:
    """tmux running GNU screen with the given settings, a plain bash inside. Screen's sessions outlive
    their terminal: this one dies with it (autodetach off), and whatever session is left in its own
    socket folder is ended by its id."""

    def __init__(self, folder, name, screenrc):
        rc = os.path.join(folder, "screenrc")
        with open(rc, "w") as f:
            f.write("startup_message off\nautodetach off\n" + screenrc)
        self.sockets = os.path.join(folder, "screen-sockets")
        os.mkdir(self.sockets, 0o700)
        self.tmux = Tmux(name, folder, command="env 'PS1=$ ' HISTFILE=/dev/null SCREENDIR=%s screen -c %s bash "
                                               "--norc --noprofile" % (self.sockets, rc))

    def __enter__(self):
        return self.tmux

    def __exit__(self, *exc):
        self.tmux.kill()
        for name in os.listdir(self.sockets):  # PID.tty.host
            if name.split(".")[0].isdigit():
                end_process(int(name.split(".")[0]))


def run_to_end(t, program):
    wait_until("the shell in screen", lambda: t.lines()[0].startswith("$"), t)
    start_program(t, program)
    through_report_to_menu(t)
    t.type("4")
    t.keys("Enter")
    skip_farewell(t, program)
    wait_until("the program's end", lambda: any(is_exit_line(l) for l in t.lines()), t)
    return [l.rstrip() for l in t.lines()]


def case_gnu_screen_plain(args, folder):
    write_picture(folder)
    with GnuScreen(folder, "screen-plain", "") as t:
        lines = run_to_end(t, args.program)
        # Nothing of the menu stays under the shell's text: only the exit line and the prompt show.
        shown = [l for l in lines if l]
        expect(len(shown) == 2 and is_exit_line(shown[0]) and shown[1] == "$",
               "the screen is not clean after the end: %r" % shown, t)


def case_gnu_screen_altscreen(args, folder):
    write_picture(folder)
    with GnuScreen(folder, "screen-alt", "altscreen on\n") as t:
        lines = run_to_end(t, args.program)
        expect(report()[4] in lines, "the report is gone with the alternate screen on", t)
        expect(not any(menu_heading() in l for l in lines), "the menu stays after the end", t)


CASES = {
    "input_cursor": case_input_cursor,
    "pane_title": case_pane_title,
    "gnu_screen_plain": case_gnu_screen_plain,
    "gnu_screen_altscreen": case_gnu_screen_altscreen,
}

if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "program", needs=("tmux", "screen")))
