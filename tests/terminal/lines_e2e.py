#!/usr/bin/env python3
"""The line mode as scripts and logs use it: whole plays through a pipe against reviewed
transcripts, the end of input at every screen, hostile input lines, and the mode chosen by
itself on a terminal that cannot take the full screen.

Usage: lines_e2e.py --program PATH --golden FOLDER CASE
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

from support.cases import run_case_main
from support.check import Failure, check
from support.procs import end_process
from support.pty import PtyProgram
from support.wait import CAP, wait_until

SAMPLE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets",
                      "HIPPI.BMP")
# The picture's ten seconds run out in full when every line came before them.
RUN_LIMIT = 90.0

# The report's Enter, choice 1, the eleven answers (3 to question 4 and the definition's Enter),
# the findings' Enter; then the menu waits again.
QUIZ = ["", "1", "1", "1", "1", "3", "", "1", "2", "2", "3", "2", "1", "2", ""]
# Choices 2 and 3 with the Enter that leaves each, then 4: the farewell.
TOUR = ["", "2", "", "3", "", "4"]


def env(extra=None):
    e = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "TERM": "xterm-256color"}
    e.update(extra or {})
    return e


def picture_folder(folder):
    shutil.copy(SAMPLE, os.path.join(folder, "HIPPI.BMP"))
    return folder


def play(program, folder, lines, args=("--lines",), extra_env=None):
    """Every line at once through a pipe, then its end; the exit status and what came out."""
    data = "".join(line + "\n" for line in lines).encode() if isinstance(lines, list) else lines
    proc = subprocess.Popen([program, *args], cwd=folder, env=env(extra_env), stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        out, err = proc.communicate(data, timeout=RUN_LIMIT)
    except subprocess.TimeoutExpired:
        end_process(proc.pid, reap=lambda: proc.poll() is not None)
        out, err = proc.communicate()
        raise Failure("%d lines: still running after %g s; it wrote: %r" % (len(lines), RUN_LIMIT, out[-400:]))
    return proc.returncode, out, err


def check_plain(out, what):
    """Nothing but text and line breaks: no escape, no bell, no carriage return."""
    bad = sorted({b for b in out if b < 0x20 and b != 0x0A or b == 0x7F})
    check(not bad, "%s: control bytes %r in the output" % (what, bad))
    try:
        out.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Failure("%s: the output is not UTF-8: %s" % (what, e))


def matches_golden(args, name, out):
    path = os.path.join(args.golden, name)
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(out)
        raise Failure("no reviewed transcript yet: wrote %s for a person to read" % path)
    with open(path, "rb") as f:
        golden = f.read()
    if out != golden:
        got, want = out.decode("utf-8", "replace").split("\n"), golden.decode("utf-8", "replace").split("\n")
        for i, (a, b) in enumerate(zip(got, want)):
            if a != b:
                raise Failure("%s: line %d differs:\n  got  %r\n  want %r" % (name, i + 1, a, b))
        raise Failure("%s: %d lines, the transcript has %d" % (name, len(got), len(want)))


def whole_quiz(language_args, golden_name):
    def case(args, folder):
        code, out, err = play(args.program, picture_folder(folder), QUIZ, ("--lines", *language_args))
        check(code == 0, "exit status %d, stderr %r" % (code, err))
        check_plain(out, "the quiz")
        matches_golden(args, golden_name, out)
    return case


def prefix_runs(program, folder, scripts):
    """Each script cut after each of its lines: the end of input meets each screen in turn. All at
    once, since each run sits out the picture's hold."""
    cuts = [(n, k) for n, script in enumerate(scripts) for k in range(len(script) + 1)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(cuts)) as pool:
        runs = list(pool.map(lambda cut: play(program, folder, scripts[cut[0]][:cut[1]]), cuts))
    return [[run for (m, _), run in zip(cuts, runs) if m == n] for n in range(len(scripts))]


def end_of_input(args, folder):
    picture_folder(folder)
    scripts = (QUIZ, TOUR)
    for script, runs in zip(scripts, prefix_runs(args.program, folder, scripts)):
        whole = runs[-1][1]
        for k, (code, out, err) in enumerate(runs):
            what = "input cut after %d of %r" % (k, script)
            check(code == 0, "%s: exit status %d, stderr %r" % (what, code, err))
            check_plain(out, what)
            # The same transcript up to where the input ended, and a line break for an open prompt.
            shown = out[:-1] if out.endswith(b"\n") and not whole.startswith(out) else out
            check(whole.startswith(shown), "%s: the output strays from the whole run's:\n%r" % (what, out[-300:]))
        # Each line takes the program one wait further, so no two cuts end alike.
        check(len({out for _, out, _ in runs}) == len(runs), "two cuts of %r ended at the same place" % (script,))


def long_line_and_bad_bytes(args, folder):
    picture_folder(folder)
    long_line = b"x" * (1 << 20)
    data = b"\n" + long_line + b"\n" + b"\xff\xfe\xc3" + b"4\n"
    code, out, err = play(args.program, folder, data)
    check(code == 0, "exit status %d, stderr %r" % (code, err))
    check_plain(out, "long and broken lines")
    text = out.decode("utf-8")
    # As at the full screen: the input takes 255 characters and no more, so it is no choice and the
    # menu comes again; the broken bytes are no keys, the 4 that follows them ends the program.
    check("? " + "x" * 255 + "\n" in text and "x" * 256 not in text, "the long line's answer is not 255 characters")
    menu_prompt = text[text.rfind("\n", 0, text.find("? " + "x" * 255)) + 1:text.find("? " + "x" * 255) + 2]
    check(text.count(menu_prompt) == 2, "the menu did not come again after the long line: %r" % text[-600:])
    check(menu_prompt + "4\n" in text, "the 4 after the broken bytes was not the answer: %r" % text[-600:])


def answer(term, line, what):
    """Sends a line and waits for the next screen: more than the terminal's echo written, then a wait."""
    mark = len(term.out)
    term.send(line)
    wait_until(what, lambda: term.idle() and len(term.out) > mark + len(line) + 1, term)


def dumb_terminal(args, folder):
    picture_folder(folder)
    term = PtyProgram(args.program, folder, env({"TERM": "dumb"}), args=())
    try:
        term.wait_idle("the report's wait for Enter")
        answer(term, b"\n", "the picture's wait")
        # Ends the picture's wait, then answers the menu with nothing: the menu again.
        answer(term, b"\n", "the menu's wait")
        term.send(b"\x04")  # the end of input, as Ctrl+D in cooked mode
        status = term.wait_exit()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "exit status %r" % status)
        check(b"\x1b" not in term.out, "an escape sequence on a dumb terminal: %r" % term.out[:300])
        check(term.out.count(b"? ") >= 2, "the menu's prompt did not come twice: %r" % term.out[-600:])
    finally:
        end_process(term.pid, reap=term._reap)
    # Asked for the full screen there, the program says how to play instead.
    proc = subprocess.run([args.program, "--terminal"], cwd=folder, env=env({"TERM": "dumb"}),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=CAP)
    check(proc.returncode == 1 and b"--lines" in proc.stderr, "--terminal on a dumb terminal: %r" % (proc,))


def ctrl_c(args, folder):
    """Ctrl+C on a terminal in its normal mode is a signal: the program ends cleanly at any wait."""
    picture_folder(folder)
    for presses in (0, 1, 2):  # at the report, the picture, the menu
        term = PtyProgram(args.program, folder, env({"TERM": "dumb"}), args=())
        try:
            term.wait_idle("the first wait")
            for _ in range(presses):
                answer(term, b"\n", "the next wait")
            term.send(b"\x03")
            status = term.wait_exit()
            check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
                  "Ctrl+C after %d lines: exit status %r" % (presses, status))
        finally:
            end_process(term.pid, reap=term._reap)


CASES = {
    "quiz_fi": whole_quiz(("--language", "fi"), "lines_quiz_fi.txt"),
    "quiz_en": whole_quiz(("--language", "en"), "lines_quiz_en.txt"),
    "end_of_input": end_of_input,
    "long_line_and_bad_bytes": long_line_and_bad_bytes,
    "dumb_terminal": dumb_terminal,
    "ctrl_c": ctrl_c,
}

if __name__ == "__main__":
    sys.exit(run_case_main(CASES, ("program", "golden"), needs=(), prefix="kukka-lines-"))
