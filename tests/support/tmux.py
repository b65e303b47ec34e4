"""A tmux server of our own socket for end-to-end tests and benchmarks: keys by send-keys,
screens (with colours) by capture-pane; the server is ended by its id."""

import os
import re
import subprocess
import time

from support.check import Failure, check
from support.procs import WAIT_LIMIT, end_process
from support.texts import MENU_PROMPT, REPORT

BLACK = "rgb(0,0,0)"
SGR = re.compile(r"\x1b\[([0-9;:]*)m")
CURSOR_AT_END = re.compile(r"_(\s*)$")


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


def quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


class Tmux:
    """One detached session of width x height on a server of its own socket. Without a
    command it runs a plain bash at a `$ ` prompt; a command runs held a moment, so the
    size is final before it looks, and its pane stays when it ends."""
    _count = 0

    def __init__(self, name, cwd, width=80, height=30, colorterm="truecolor", command=None):
        Tmux._count += 1
        self.socket = "kukka-%d-%d-%s" % (os.getpid(), Tmux._count, name)
        self.server_pid = None
        env = {"COLORTERM": colorterm, "LANG": "C.UTF-8"}
        shell = command is None
        if shell:
            env["HISTFILE"] = "/dev/null"
            command = "env 'PS1=$ ' bash --norc --noprofile"  # tmux would expand a $ given with -e
        else:
            command = "sleep 0.3; exec " + command
        cmd = ["new-session", "-d", "-x", str(width), "-y", str(height), "-c", cwd]
        for k, v in env.items():
            cmd += ["-e", "%s=%s" % (k, v)]
        self.tmux(*cmd, command, ";", "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "remain-on-exit", "off" if shell else "on")
        self.server_pid = int(self.tmux("display-message", "-p", "#{pid}").strip())
        if shell:
            self.wait_for(lambda: self.lines()[0].startswith("$"), "the shell prompt")

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=True,
                              capture_output=True, text=True, timeout=WAIT_LIMIT).stdout

    def kill(self):
        if self.server_pid:
            end_process(self.server_pid)
            self.server_pid = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    def keys(self, *keys):
        self.tmux("send-keys", *keys)

    def type(self, text):
        self.tmux("send-keys", "-l", text)

    def raw_lines(self):
        return self.tmux("capture-pane", "-p").split("\n")[:-1]

    def lines(self):
        """The rows without the input cursor the program draws (no text of its own ends in '_')."""
        return [CURSOR_AT_END.sub(r" \1", line) for line in self.raw_lines()]

    def row(self, n):
        """Row n (1-based) without trailing blanks."""
        return self.lines()[n - 1].rstrip()

    def cells(self):
        return parse_cells(self.tmux("capture-pane", "-p", "-e"))

    def alternate(self):
        return self.tmux("display-message", "-p", "#{alternate_on}").strip() == "1"

    def pane_pid(self):
        return int(self.tmux("display-message", "-p", "#{pane_pid}").strip())

    def screen(self):
        return "\n".join("%2d|%s" % (i + 1, l) for i, l in enumerate(self.lines()))

    def wait_for(self, predicate, what, timeout=WAIT_LIMIT):
        deadline = time.monotonic() + timeout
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


def picture_shown(t):
    """The alternate screen shows colour: the picture's cells are never all black."""
    if not t.alternate():
        return False
    return any(bg not in (None, BLACK) or ch != " " for ch, fg, bg in t.cells()[0])


def through_report_to_menu(t):
    """From the picture report: Enter, the picture, a key that ends its hold, the menu."""
    t.wait_for(lambda: REPORT[4] in [l.rstrip() for l in t.lines()], "the picture report")
    t.keys("Enter")
    # Enter goes only after the picture is up: keys typed while it is drawn do not end the hold.
    t.wait_for(lambda: picture_shown(t), "the picture")
    t.keys("Enter")
    wait_menu(t)


def wait_menu(t):
    t.wait_for(lambda: "PÄÄVALIKKO" in t.row(2) and t.row(23) == MENU_PROMPT, "the main menu")


def expect_sane_terminal(t):
    """Line editing, echo and signals back on, the cursor shown."""
    t.keys("echo modes: $(stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon|isig|icrnl|opost)')", "Enter")
    t.wait_for(lambda: any(l.startswith("modes: ") for l in t.lines()), "stty")
    modes = next(l for l in t.lines() if l.startswith("modes: ")).split()[1:]
    check(sorted(modes) == sorted(["echo", "icanon", "isig", "icrnl", "opost"]),
          "terminal modes after the end: %s" % modes, t)
    cursor = t.tmux("display-message", "-p", "#{cursor_flag}").strip()
    check(cursor == "1", "the cursor is still hidden", t)


def is_exit_line(line):
    """The `rc=N` line the shell prints after the program; a wrapped command line's `rc=$?` is not one."""
    return re.match(r"rc=\d+\s*$", line) is not None


def expect_row(t, n, text):
    got = t.row(n)
    check(got == text, "row %d: expected %r, got %r" % (n, text, got), t)
