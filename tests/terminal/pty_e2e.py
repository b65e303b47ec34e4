#!/usr/bin/env python3
"""Hostile runs on a pseudo-terminal of the test's own: signals that end the program, floods of
pasted input, Ctrl+C behind a flood, a broken window module in automatic mode. The terminal's
modes are read from our end after the program is gone, not mended by any shell.

Usage: pty_e2e.py --program PATH CASE
"""
import os
import shutil
import signal
import sys

from support.cases import run_case_main
from support.check import check
from support.images import write_block_picture
from support.procs import peak_rss_kib
from support.pty import DEVICE_ATTRIBUTES_ANSWER, DEVICE_ATTRIBUTES_QUERY, PtyProgram
from support.catalogue import menu_prompt, report

# Signals whose default action ends the process, beyond SIGINT, SIGTERM and SIGHUP.
OTHER_ENDING_SIGNALS = [signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM,
                        signal.SIGPROF, signal.SIGXCPU, signal.SIGPOLL, signal.SIGRTMIN + 2, signal.SIGRTMAX]


def env(extra=None):
    e = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color", "COLORTERM": "truecolor",
         "LANG": "C.UTF-8"}
    e.update(extra or {})
    return e


def start(binary, folder, **kw):
    write_block_picture(os.path.join(folder, "HIPPI.BMP"), [(i, i // 2, 255 - i) for i in range(256)])
    return PtyProgram(binary, folder, env(kw.pop("extra_env", None)), **kw)


def expect_given_back(prog, what):
    """Modes exactly as found, and the last word on the screen and the cursor is to give them back."""
    check(prog.modes() == prog.modes_before, "%s: the terminal's modes were not given back" % what)
    out = prog.out
    check(out.rfind(b"\x1b[?1049l") >= out.rfind(b"\x1b[?1049h"), "%s: left on the alternate screen" % what)
    check(out.rfind(b"\x1b[?25h") >= out.rfind(b"\x1b[?25l"), "%s: the cursor left hidden" % what)


def case_other_signals(args, folder):
    for sig in OTHER_ENDING_SIGNALS:
        name = signal.Signals(sig).name if sig in signal.Signals.__members__.values() else "signal %d" % sig
        prog = start(args.program, folder)
        try:
            prog.read_until(report()[4].encode())
            prog.send(b"\r")
            prog.read_until(b"\x1b[?1049h")  # the picture, on the alternate screen in raw mode
            prog.wait_idle("the picture drawn")
            os.kill(prog.pid, sig)
            status = prog.wait_exit()
            check(os.WIFSIGNALED(status) and os.WTERMSIG(status) == sig,
                  "%s: the program should end by it, as by default (status %#x)" % (name, status))
            expect_given_back(prog, name)
        finally:
            prog.stop()


def case_paste_flood(args, folder):
    """10 MB pasted into the menu's line input: memory stays bounded, the rest of the line
    beeps a few times, and the keys after the paste all count (one lost Backspace would
    leave a digit before the 4)."""
    prog = start(args.program, folder)
    try:
        prog.through_picture_to_menu()
        mark = len(prog.out)
        prog.send_flood(b"1" * 10_000_000 + b"\x7f" * 255 + b"4\r")
        prog.wait_idle("the paste handled")
        peak = peak_rss_kib(prog.pid)
        bells = prog.since(mark).count(b"\a")
        check(peak < 32 * 1024, "peak memory %d KiB during a 10 MB paste" % peak)
        check(0 < bells <= 100, "%d BEL bytes for a paste far past the line's end" % bells)
        prog.send(b"x")  # ends the farewell's hold
        status = prog.wait_exit()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "the menu's 4 did not end the run: %#x" % status)
        expect_given_back(prog, "after the paste")
    finally:
        prog.stop()


def case_ctrl_c_behind_flood(args, folder):
    """Ctrl+C after 10,000 pasted Enters ends the run at once; each Enter redraws the menu,
    so reaching it behind them took minutes."""
    prog = start(args.program, folder)
    try:
        prog.through_picture_to_menu()
        prog.send_flood(b"\r" * 10_000 + b"\x03")
        status = prog.wait_exit()  # behind the queue it took 114 s
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "Ctrl+C should end cleanly: %#x" % status)
        expect_given_back(prog, "Ctrl+C")
    finally:
        prog.stop()


def case_key_during_probe(args, folder):
    """An Enter that comes with the terminal's answer, while the program waits for it on its way to the
    picture, ends the picture's hold as it would where nothing was asked: the menu follows."""
    prog = start(args.program, folder, answers=((DEVICE_ATTRIBUTES_QUERY, b""),))  # answered below
    try:
        prog.read_until(report()[4].encode())
        prog.wait_idle("the program at the picture report")
        prog.send(b"\r")
        prog.read_until(DEVICE_ATTRIBUTES_QUERY)
        mark = len(prog.out)
        prog.send(b"\r" + DEVICE_ATTRIBUTES_ANSWER)
        prog.wait_idle("the picture drawn and the Enter taken")
        check(menu_prompt()[:-1].encode() in prog.since(mark), "the picture still holds; it wrote: %r" % prog.out[-300:])
    finally:
        prog.stop()


def case_broken_module_falls_back(args, folder):
    """Automatic mode with a display named and the window module cut short: the terminal, not a crash."""
    module = os.path.join(os.path.dirname(args.program), "kukkaviisari-window.so")
    copy = os.path.join(folder, "copy")
    for where in ("bin", "lib/kukkaviisari"):
        os.makedirs(os.path.join(copy, where))
        with open(module, "rb") as src, open(os.path.join(copy, where, "kukkaviisari-window.so"), "wb") as dst:
            dst.write(src.read(20_000))
    binary = os.path.join(copy, "bin", "kukkaviisari")
    shutil.copy(args.program, binary)
    prog = start(binary, folder, args=(), extra_env={"DISPLAY": ":31999"})
    try:
        prog.read_until(report()[4].encode())
        prog.send(b"\x03")
        status = prog.wait_exit()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "status %#x" % status)
        expect_given_back(prog, "the fallback")
    finally:
        prog.stop()


CASES = {
    "other_signals": case_other_signals,
    "paste_flood": case_paste_flood,
    "ctrl_c_behind_flood": case_ctrl_c_behind_flood,
    "broken_module_falls_back": case_broken_module_falls_back,
    "key_during_probe": case_key_during_probe,
}

if __name__ == "__main__":
    sys.exit(run_case_main(CASES, "program", needs=()))
