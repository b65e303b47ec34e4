#!/usr/bin/env python3
"""Process-level figures of the built program: start-up time, CPU while idle at the menu
prompt, peak memory, and the bytes the terminal frontend writes. Prints one JSON object
of samples per figure; scripts/bench takes the medians."""

import argparse
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from support.check import Failure
from support.hostile_terminal import ENTER_ALTERNATE, HostileTerminal, kitty_terminal
from support.procs import cpu_seconds, peak_rss_kib, waits_for_input
from support.pty import PtyProgram
from support.catalogue import menu_prompt, report
from support.tmux import Tmux, quote, through_report_to_menu
from support.wait import CAP, wait_until
from support.xvfb import Xvfb
from window_program import WindowProgram

IDLE_SECONDS = 10.0  # changed only by --idle-seconds, for a quick look


def terminal_env():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
    env.update({"TERM": "xterm-256color", "COLORTERM": "truecolor", "LANG": "C.UTF-8"})
    return env


# ------------------------------------------------------------------ terminal on our own pty

def terminal_startup(binary, folder, runs):
    """Process start to the last report line on the terminal, in milliseconds."""
    samples = []
    for _ in range(runs):
        prog = PtyProgram(binary, folder, terminal_env())
        try:
            seen = prog.read_until(report()[4].encode())
            samples.append((seen - prog.started) * 1000.0)
        finally:
            prog.stop()
    return samples


def terminal_bytes(binary, folder, runs):
    """Bytes written for one echoed character at the menu prompt and for a full redraw of
    the menu (the terminal resized, so every cell is written again)."""
    echo, erase, redraw, redraw_ms = [], [], [], []
    prog = PtyProgram(binary, folder, terminal_env())
    try:
        prog.through_picture_to_menu()
        for i in range(runs):
            prog.send(b"1")
            echo.append(prog.count_until_quiet())
            prog.send(b"\x7f")
            erase.append(prog.count_until_quiet())
            # 81x31 and back to 80x30: each a new size, so each a whole redraw.
            cols, rows = (81, 31) if i % 2 == 0 else (80, 30)
            sent = time.monotonic()
            prog.resize(cols, rows)
            # A shorter quiet than the cursor's blink, which would otherwise count as the redraw's end.
            n, last = prog.count_until_quiet(quiet=0.1, with_time=True)
            redraw.append(n)
            redraw_ms.append((last - sent) * 1000.0)
    finally:
        prog.stop()
    return {"terminal_echo_bytes": echo, "terminal_erase_bytes": erase,
            "terminal_redraw_bytes": redraw, "terminal_redraw_wall_ms": redraw_ms}


def terminal_huge_sizes(binary, folder, runs):
    """Sizes no terminal has: the picture drawn at 65535x65535 (from the Enter at the report to its
    last byte) and the menu redrawn at 3000x3000 (from the resize to the last byte)."""
    picture_ms, menu_ms = [], []
    for _ in range(runs):
        prog = PtyProgram(binary, folder, terminal_env(), cols=65535, rows=65535)
        try:
            prog.read_until(report()[4].encode())
            prog.wait_idle("the program at the picture report")
            sent = time.monotonic()
            prog.send(b"\r")
            # The symbols take a few hundred ms before their first byte: a quiet longer than that.
            _, last = prog.count_until_quiet(quiet=1.0, with_time=True)
            picture_ms.append((last - sent) * 1000.0)
        finally:
            prog.stop()
    prog = PtyProgram(binary, folder, terminal_env(), cols=3000, rows=3000)
    try:
        prog.through_picture_to_menu()
        for i in range(runs):
            sent = time.monotonic()
            prog.resize(3001 if i % 2 == 0 else 3000, 3000)
            _, last = prog.count_until_quiet(quiet=0.1, with_time=True)
            menu_ms.append((last - sent) * 1000.0)
    finally:
        prog.stop()
    return {"terminal_huge_picture_ms": picture_ms, "terminal_huge_menu_ms": menu_ms}


# ------------------------------------------------------------------ floods on our own pty

# A letter no escape sequence holds: its echo says every key before it was handled.
SENTINEL = "ö".encode()


def until_echoed(prog, mark):
    while SENTINEL not in prog.since(mark):
        if prog._read(CAP) is None:
            raise Failure("no echo of the letter after the flood within %g s" % CAP)
    return time.monotonic()


def terminal_floods(binary, folder, runs):
    """10,000 Enters at the menu and a 1 MB paste into its line input, each from the first
    byte sent to the echo of a letter sent after it; the BEL bytes of that paste; Ctrl+C
    after 10,000 Enters to the program's end; peak memory over a 10 MB paste."""
    enters, paste, bells, ctrl_c, peak = [], [], [], [], []
    for _ in range(runs):
        prog = PtyProgram(binary, folder, terminal_env())
        try:
            prog.through_picture_to_menu()
            mark, sent = len(prog.out), time.monotonic()
            prog.send_flood(b"\r" * 10_000 + SENTINEL)
            enters.append((until_echoed(prog, mark) - sent) * 1000.0)
            prog.send(b"\x7f")
            prog.count_until_quiet()
            mark, sent = len(prog.out), time.monotonic()
            prog.send_flood(b"1" * 1_000_000 + b"\x7f" * 255 + SENTINEL)
            paste.append((until_echoed(prog, mark) - sent) * 1000.0)
            bells.append(prog.since(mark).count(b"\a"))
            prog.send(b"\x7f")
            prog.count_until_quiet()
            prog.send_flood(b"\r" * 10_000)
            sent = time.monotonic()
            prog.send(b"\x03")
            prog.wait_exit()
            ctrl_c.append((time.monotonic() - sent) * 1000.0)
        finally:
            prog.stop()
        prog = PtyProgram(binary, folder, terminal_env())
        try:
            prog.through_picture_to_menu()
            mark = len(prog.out)
            prog.send_flood(b"1" * 10_000_000 + b"\x7f" * 255 + SENTINEL)
            until_echoed(prog, mark)
            peak.append(peak_rss_kib(prog.pid) / 1024.0)
        finally:
            prog.stop()
    return {"terminal_10000_enters_ms": enters, "terminal_1mb_paste_ms": paste, "terminal_1mb_paste_bells": bells,
            "terminal_ctrl_c_after_flood_ms": ctrl_c, "terminal_10mb_paste_peak_rss_mb": peak}


def terminal_end_on_hostile_lines(binary, folder, runs):
    """From an end request to the program's end (reaped), with the picture half sent: Ctrl+C on a
    960 B/s line (symbols), SIGINT at 10 kB/s with a kitty picture, SIGTERM with a terminal that
    has stopped reading."""
    def one(answers, rate, how, cols=160, rows=50):
        term = HostileTerminal(binary, folder, answers, rate=rate or None, cols=cols, rows=rows, noisy=True)
        try:
            term.wait_for("the report", lambda: report()[4].encode() in term.out)
            term.send(b"\r")
            term.wait_for("the picture under way", lambda: len(term.out) > term.out.find(ENTER_ALTERNATE) + 200
                          if ENTER_ALTERNATE in term.out else False)
            if rate == 0:
                term.rate = 0
                # Blocked for good: nothing more written for a fifth of a second.
                written = [-1]

                def still():
                    time.sleep(0.2)
                    with open("/proc/%d/io" % term.pid) as f:
                        now = next(int(line.split()[1]) for line in f if line.startswith("wchar:"))
                    same, written[0] = now == written[0], now
                    return same
                term.wait_for("the program blocked on output", still)
            sent = time.monotonic()
            if how == "ctrl_c":
                term.send(b"\x03")
            else:
                os.kill(term.pid, how)
            term.exit_status("the end")
            return (time.monotonic() - sent) * 1000.0
        finally:
            term.stop()

    plain = {b"\x1b[c": b"\x1b[?1;2c"}
    slow, kitty, stopped = [], [], []
    folder = tempfile.mkdtemp(prefix="kukka-bench-hostile-")  # the hostile terminal's picture of its own
    try:
        for _ in range(runs):
            slow.append(one(plain, 960, "ctrl_c"))
            kitty.append(one(kitty_terminal(10, 20), 10_000, signal.SIGINT))
            stopped.append(one(kitty_terminal(10, 20), 0, signal.SIGTERM, 80, 30))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return {"terminal_ctrl_c_slow_line_ms": slow, "terminal_sigint_kitty_10kbs_ms": kitty,
            "terminal_sigterm_stopped_reader_ms": stopped}


# ------------------------------------------------------------------ terminal under tmux

def program_pid(t, binary):
    """The pane's process once it has become the program."""
    def started():
        pid = t.pane_pid()
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if os.path.basename(f.read().split(b"\0")[0]) == os.path.basename(binary).encode():
                    return pid
        except FileNotFoundError:
            pass
        return None

    return wait_until("the program in the tmux pane", started, t)


def terminal_idle(binary, folder, runs):
    cpu, rss = [], []
    for _ in range(runs):
        with Tmux("bench", folder, command=quote(binary) + " --terminal") as t:
            pid = program_pid(t, binary)
            through_report_to_menu(t)
            time.sleep(1.0)  # let the menu's own drawing finish
            before = cpu_seconds(pid)
            time.sleep(IDLE_SECONDS)
            after = cpu_seconds(pid)
            if t.row(23) != menu_prompt():
                raise RuntimeError("the terminal left the menu prompt while idle: %r" % t.row(23))
            cpu.append((after - before) / IDLE_SECONDS * 100.0)
            rss.append(peak_rss_kib(pid) / 1024.0)
    return {"terminal_idle_cpu_percent": cpu, "terminal_peak_rss_mb": rss}


# ------------------------------------------------------------------ window under Xvfb

def window_startup(binary, folder, runs, screen):
    """Process start to the first drawing on the screen (the window mapped), and to the
    first frame after the report was printed (the report on the screen)."""
    first, reported_frames = [], []
    with Xvfb(screen) as x:
        for _ in range(runs):
            prog = WindowProgram(binary, folder, x)
            try:
                reported = prog.read_stdout_until(report()[4])
                shown = prog.first_frame_after(reported)
                first.append((prog.first_frame() - prog.started) * 1000.0)
                reported_frames.append((shown - prog.started) * 1000.0)
            finally:
                prog.stop()
            x.check()
    return {"window_first_frame_ms": first, "window_report_frame_ms": reported_frames}


def window_idle(binary, folder, runs, screen):
    cpu, rss, frames = [], [], []
    with Xvfb(screen) as x:
        for _ in range(runs):
            prog = WindowProgram(binary, folder, x)
            try:
                prog.read_stdout_until(report()[4])
                prog.through_picture_to_menu()
                time.sleep(1.0)
                prog.watch.pump()
                prog.watch.damage.clear()
                before = cpu_seconds(prog.pid)
                end = time.monotonic() + IDLE_SECONDS
                while time.monotonic() < end:
                    prog.watch.pump(min(0.2, max(0.0, end - time.monotonic())))
                after = cpu_seconds(prog.pid)
                # The input cursor blinks at the menu prompt: frames keep coming, the
                # picture's hold would show none.
                shown = len({round(e[0], 3) for e in prog.watch.damage})
                if shown == 0:
                    raise RuntimeError("no frames while idle: the window is not at the menu prompt")
                frames.append(shown)
                cpu.append((after - before) / IDLE_SECONDS * 100.0)
                rss.append(peak_rss_kib(prog.pid) / 1024.0)
            finally:
                prog.stop()
            x.check()
    return {"window_idle_cpu_percent": cpu, "window_peak_rss_mb": rss, "window_idle_frames": frames}


# ------------------------------------------------------------------ the line mode through a pipe

def lines_end_of_input(binary, folder, runs):
    """From the end of standard input to the program's exit, in milliseconds, with the program
    waiting in the picture's ten seconds and at the menu's prompt; and its CPU while it waits."""
    env = {k: v for k, v in terminal_env().items() if k != "TERM"}
    picture_ms, menu_ms, idle_cpu = [], [], []
    for _ in range(runs):
        for at_menu in (False, True):
            proc = subprocess.Popen([binary, "--lines", "--language", "fi"], cwd=folder, env=env,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            os.set_blocking(proc.stdout.fileno(), False)
            out = bytearray()

            def settled(mark):
                """The program wrote past `mark` and waits for its next line."""
                chunk = proc.stdout.read()
                if chunk:
                    out.extend(chunk)
                return len(out) > mark and waits_for_input(proc.pid, proc.stdout.fileno())

            def answer(line, what):
                mark = len(out)
                proc.stdin.write(line)
                proc.stdin.flush()
                wait_until(what, lambda: settled(mark))

            try:
                wait_until("the report's wait", lambda: settled(0))
                answer(b"\n", "the picture's wait")
                if at_menu:
                    answer(b"\n", "the menu's wait")  # ends the picture's wait; the menu comes again
                    start_cpu = cpu_seconds(proc.pid)
                    time.sleep(1.0)
                    idle_cpu.append((cpu_seconds(proc.pid) - start_cpu) * 100.0)
                sent = time.monotonic()
                proc.stdin.close()
                proc.wait(timeout=CAP)
                (menu_ms if at_menu else picture_ms).append((time.monotonic() - sent) * 1000.0)
                if proc.returncode != 0:
                    raise Failure("the line mode ended with %d" % proc.returncode)
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
    return {"lines_eof_picture_ms": picture_ms, "lines_eof_menu_ms": menu_ms, "lines_idle_cpu_percent": idle_cpu}


def collect(binary, picture, runs, idle_runs, screen, only=None):
    """Every process figure's samples, the program run in a scratch folder with the picture."""
    binary = os.path.abspath(binary)
    folder = tempfile.mkdtemp(prefix="kukka-bench-")
    try:
        shutil.copy(picture, os.path.join(folder, "HIPPI.BMP"))
        samples = {}
        if only in (None, "terminal"):
            samples["terminal_startup_ms"] = terminal_startup(binary, folder, runs)
            samples.update(terminal_bytes(binary, folder, runs))
            samples.update(terminal_huge_sizes(binary, folder, runs))
            samples.update(terminal_idle(binary, folder, idle_runs))
            samples.update(terminal_floods(binary, folder, idle_runs))
            samples.update(lines_end_of_input(binary, folder, runs))
            samples.update(terminal_end_on_hostile_lines(binary, folder, idle_runs))
        if only in (None, "window"):
            samples.update(window_startup(binary, folder, runs, screen))
            samples.update(window_idle(binary, folder, idle_runs, screen))
        left = sorted(set(os.listdir(folder)) - {"HIPPI.BMP"})
        if left:
            raise RuntimeError("the program left files behind: %s" % left)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return samples


def main():
    global IDLE_SECONDS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--picture", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=IDLE_SECONDS)
    parser.add_argument("--screen", default="1920x1080x24", help="the Xvfb screen")
    parser.add_argument("--only", choices=["terminal", "window"], help="one frontend only")
    parser.add_argument("--out", help="write the samples here as well as to standard output")
    args = parser.parse_args()

    IDLE_SECONDS = args.idle_seconds
    # The texts the runs wait for, from the catalogue of the binary's build.
    os.environ.setdefault("KUKKA_PRINT_TEXTS", os.path.join(os.path.dirname(os.path.abspath(args.binary)), "tools",
                                                            "print_texts"))
    samples = collect(args.binary, args.picture, args.runs, args.idle_runs, args.screen, args.only)
    text = json.dumps(samples, indent=1)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text + "\n")


if __name__ == "__main__":
    main()
