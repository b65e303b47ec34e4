"""A tmux session for end-to-end tests: keys by send-keys, screens (with colours) by capture-pane."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BLACK = "rgb(0,0,0)"
WAIT_LIMIT = 20.0  # seconds any one expected screen may take to appear


class Failure(Exception):
    pass


# ---------------------------------------------------------------- screen parsing

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def parse_cells(text):
    """capture-pane -e output as rows of (char, fg, bg); tmux carries attributes across lines."""
    rows = []
    fg, bg = None, None
    for line in text.split("\n"):
        row = []
        i = 0
        while i < len(line):
            if line[i] == "\x1b":
                m = SGR.match(line, i)
                if not m:
                    i += 1
                    continue
                params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1))] if m.group(1) else [0]
                k = 0
                while k < len(params):
                    p = params[k]
                    if p == 0:
                        fg, bg = None, None
                    elif p == 39:
                        fg = None
                    elif p == 49:
                        bg = None
                    elif p in (38, 48) and k + 1 < len(params):
                        if params[k + 1] == 2:
                            colour = "rgb(%d,%d,%d)" % tuple(params[k + 2:k + 5])
                            k += 4
                        else:
                            colour = "idx(%d)" % params[k + 2]
                            k += 2
                        if p == 38:
                            fg = colour
                        else:
                            bg = colour
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        fg = "ansi(%d)" % p
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        bg = "ansi(%d)" % p
                    k += 1
                i = m.end()
                continue
            row.append((line[i], fg, bg))
            i += 1
        rows.append(row)
    return rows


# ---------------------------------------------------------------- tmux driver

class Tmux:
    def __init__(self, name, cwd, width=80, height=30, colorterm="truecolor"):
        self.socket = "kukka-e2e-%d-%s" % (os.getpid(), name)
        self.cwd = cwd
        env = {"HISTFILE": "/dev/null", "COLORTERM": colorterm, "LANG": "C.UTF-8"}
        cmd = ["tmux", "-L", self.socket, "-f", "/dev/null", "new-session", "-d", "-x", str(width),
               "-y", str(height), "-c", cwd]
        for k, v in env.items():
            cmd += ["-e", "%s=%s" % (k, v)]
        cmd += ["env 'PS1=$ ' bash --norc --noprofile"]  # tmux would expand a $ given with -e
        subprocess.run(cmd, check=True)
        self.tmux("set-option", "-g", "status", "off")
        self.wait_for(lambda: self.lines()[0].startswith("$"), "the shell prompt")

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), check=True,
                              capture_output=True, text=True).stdout

    def kill(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def keys(self, *keys):
        self.tmux("send-keys", *keys)

    def type(self, text):
        self.tmux("send-keys", "-l", text)

    def lines(self):
        return self.tmux("capture-pane", "-p").split("\n")[:-1]

    def row(self, n):
        """Row n (1-based) without trailing blanks."""
        return self.lines()[n - 1].rstrip()

    def cells(self):
        return parse_cells(self.tmux("capture-pane", "-p", "-e"))

    def alternate(self):
        return self.tmux("display-message", "-p", "#{alternate_on}").strip() == "1"

    def shell_pid(self):
        return int(self.tmux("display-message", "-p", "#{pane_pid}").strip())

    def screen(self):
        return "\n".join("%2d|%s" % (i + 1, l) for i, l in enumerate(self.lines()))

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            try:
                if predicate():
                    return
            except (IndexError, subprocess.CalledProcessError):
                pass
            if time.monotonic() > deadline:
                raise Failure("gave up waiting for %s; the pane shows:\n%s" % (what, self.screen()))
            time.sleep(0.05)

    def wait_row(self, n, text, what=None):
        self.wait_for(lambda: self.row(n) == text, what or "row %d to read %r" % (n, text))

    def wait_row_starts(self, n, text):
        self.wait_for(lambda: self.row(n).startswith(text), "row %d to start %r" % (n, text))


def expect(condition, message, tmux=None):
    if not condition:
        raise Failure(message + ("\n" + tmux.screen() if tmux else ""))


def expect_row(t, n, text):
    got = t.row(n)
    expect(got == text, "row %d: expected %r, got %r" % (n, text, got), t)


def expect_sane_terminal(t):
    """Line editing, echo and signals back on, the cursor shown."""
    t.keys("echo modes: $(stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon|isig|icrnl|opost)')", "Enter")
    t.wait_for(lambda: any(l.startswith("modes: ") for l in t.lines()), "stty")
    modes = next(l for l in t.lines() if l.startswith("modes: ")).split()[1:]
    expect(sorted(modes) == sorted(["echo", "icanon", "isig", "icrnl", "opost"]),
           "terminal modes after the end: %s" % modes, t)
    cursor = t.tmux("display-message", "-p", "#{cursor_flag}").strip()
    expect(cursor == "1", "the cursor is still hidden", t)


def picture_shown(t):
    """The alternate screen shows colour: the picture's cells are never all black."""
    if not t.alternate():
        return False
    return any(bg not in (None, BLACK) or ch != " " for ch, fg, bg in t.cells()[0])


def is_exit_line(line):
    """The `rc=N` line the shell prints after the program; a wrapped command line's `rc=$?` is not one."""
    return re.match(r"rc=\d+\s*$", line) is not None


def run_case_main(cases, binary_option):
    """Command line of a test driver: `--<binary_option> PATH CASE`; exit status 0 when the case passes."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--" + binary_option, required=True)
    parser.add_argument("case", choices=sorted(cases))
    args = parser.parse_args()
    setattr(args, binary_option, os.path.abspath(getattr(args, binary_option)))
    if shutil.which("tmux") is None:
        print("tmux is not installed (scripts/deps installs it)", file=sys.stderr)
        return 1
    folder = tempfile.mkdtemp(prefix="kukka-e2e-")
    try:
        cases[args.case](args, folder)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed", args.case)
    return 0
