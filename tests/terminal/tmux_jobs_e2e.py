#!/usr/bin/env python3
"""Job control and ending signals under interactive shells in tmux: Ctrl+Z and SIGTSTP give the
terminal back and stop, fg takes it again and redraws the whole screen; SIGQUIT gives it back and
ends the program by that signal. Modes are read by stty outside any interactive shell: from the
test on the pane's terminal, or from a non-interactive wrapper.

Usage: tmux_jobs_e2e.py --program PATH CASE    (CASE: suspend_bash, suspend_dash, quit_bash, quit_dash)
"""
import os
import subprocess
import sys

from support.cases import run_case_main
from support.check import check
from support.images import write_block_picture
from support.catalogue import menu_heading, menu_prompt, report
from support.tmux import Tmux, quote, through_report_to_menu
from support.wait import wait_until

# Interactive shells without line editing: neither sets modes of its own at its prompt, and
# dash does not mend what a stopped or killed job left behind.
SHELLS = {
    "bash": "env HISTFILE=/dev/null 'PS1=$ ' bash --norc --noprofile --noediting -i",
    "dash": "env 'PS1=$ ' dash -i",
}
SANE = ["echo", "icanon", "isig", "icrnl", "opost"]


def modes_of(text):
    """The five modes that raw mode turns off, as stty -a prints them."""
    words = text.replace(";", " ").split()
    return sorted(w for w in words if w.lstrip("-") in SANE)


def outside_modes(t):
    tty = t.tmux("display-message", "-p", "#{pane_tty}").strip()
    return modes_of(subprocess.run(["stty", "-a", "-F", tty], capture_output=True, text=True, check=True).stdout)


def program_pid(t):
    children = subprocess.run(["ps", "-o", "pid=", "--ppid", str(t.pane_pid())], capture_output=True,
                              text=True).stdout.split()
    check(len(children) == 1, "expected one program under the shell, found %r" % children, t)
    return int(children[0])


def at_prompt(t):
    lines = [l.rstrip() for l in t.lines() if l.strip()]
    return bool(lines) and lines[-1] == "$"


def expect_given_back(t, what):
    wait_until("the shell's prompt on its own screen after " + what, lambda: not t.alternate() and at_prompt(t), t)
    check(t.tmux("display-message", "-p", "#{cursor_flag}").strip() == "1", "the cursor hidden after " + what, t)
    modes = outside_modes(t)
    check(modes == sorted(SANE), "modes after %s: %s" % (what, modes), t)


def expect_menu_again(t, what):
    wait_until("the menu after " + what,
               lambda: t.alternate() and menu_heading() in t.row(2) and t.row(23).startswith(menu_prompt()), t)
    check(all(t.row(n)[1:79].strip() == "" for n in (3, 4, 5)), "rows 3-5 of the menu are not blank", t)
    check("1=ALOITUS" in t.row(6) and "4=LOPETUS" in t.row(12), "the menu is not drawn whole after " + what, t)


def shell_session(name, folder, shell):
    write_block_picture(os.path.join(folder, "HIPPI.BMP"), [(i, 255 - i, i // 2) for i in range(256)])
    t = Tmux("%s-%s" % (name, shell), folder, command=SHELLS[shell])
    wait_until("the %s prompt" % shell, lambda: at_prompt(t), t)
    return t


def case_suspend(args, folder, shell):
    t = shell_session("suspend", folder, shell)
    try:
        t.keys("%s --terminal" % quote(args.program), "Enter")
        through_report_to_menu(t)
        t.type("2")  # typed before the stop, shown after it
        wait_until("the typed 2", lambda: t.row(23) == menu_prompt() + " 2", t)
        t.keys("C-z")
        expect_given_back(t, "Ctrl+Z")
        t.keys("fg", "Enter")
        expect_menu_again(t, "fg")
        check(t.row(23) == menu_prompt() + " 2", "the line input after fg: %r" % t.row(23), t)

        os.kill(program_pid(t), 20)  # SIGTSTP from outside
        expect_given_back(t, "SIGTSTP")
        t.keys("fg", "Enter")
        expect_menu_again(t, "the second fg")
        t.keys("BSpace")
        t.type("4")
        t.keys("Enter")
        wait_until("the farewell", lambda: "4" not in t.row(23), t)
        t.keys("Enter")  # ends the farewell's hold
        expect_given_back(t, "the end")
    finally:
        t.kill()


def case_quit(args, folder, shell):
    """SIGQUIT: the terminal given back, then the end by SIGQUIT itself (128 + 3 to the shell)."""
    t = shell_session("quit", folder, shell)
    try:
        wrapper = "ulimit -c 0; \"$0\" --terminal; rc=$?; stty -a > modes.txt; echo \"rc=$rc\""
        t.keys("sh -c %s %s" % (quote(wrapper), quote(args.program)), "Enter")
        wait_until("the picture report", lambda: report()[4] in [l.rstrip() for l in t.lines()], t)
        t.keys("Enter")
        wait_until("the picture", lambda: t.alternate(), t)
        pids = subprocess.run(["pgrep", "-P", str(program_pid(t))], capture_output=True, text=True).stdout.split()
        check(len(pids) == 1, "expected the program under the wrapper, found %r" % pids, t)
        os.kill(int(pids[0]), 3)
        wait_until("the end by SIGQUIT", lambda: any(l.rstrip() == "rc=131" for l in t.lines()), t)
        with open(os.path.join(folder, "modes.txt")) as f:
            modes = modes_of(f.read())
        check(modes == sorted(SANE), "modes the wrapper saw after SIGQUIT: %s" % modes, t)
        expect_given_back(t, "SIGQUIT")
    finally:
        t.kill()


CASES = {}
for _shell in SHELLS:
    CASES["suspend_" + _shell] = (lambda s: lambda a, f: case_suspend(a, f, s))(_shell)
    CASES["quit_" + _shell] = (lambda s: lambda a, f: case_quit(a, f, s))(_shell)

if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "program", needs=("tmux", "dash", "bash", "stty")))
