"""A tmux server of our own socket for end-to-end tests and benchmarks: keys by send-keys,
screens (with colours) by capture-pane; the server is ended by its id."""

import os
import re
import subprocess

from support.check import check
from support.images import write_block_picture
from support.procs import descendants, end_process, terminal_master, waits_for_input
from support.catalogue import menu_heading, menu_prompt, menu_rows, report
from support.wait import CAP, wait_until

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
    command it runs a plain bash at a `$ ` prompt; a command starts once the pane has its
    final size (the status line off), and its pane stays when it ends.

    It is what wait_until looks at: seen() is the pane's text."""
    _count = 0
    transient = (IndexError, subprocess.CalledProcessError)  # rows looked at while the pane changes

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
            # Held until the status line is off, which gives the pane its last row.
            command = "tmux wait-for kukka-sized; exec " + command
        cmd = ["new-session", "-d", "-x", str(width), "-y", str(height), "-c", cwd]
        for k, v in env.items():
            cmd += ["-e", "%s=%s" % (k, v)]
        self.tmux(*cmd, command, ";", "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "remain-on-exit", "off" if shell else "on")
        self.server_pid = int(self.tmux("display-message", "-p", "#{pid}").strip())
        if shell:
            wait_until("the shell prompt", lambda: self.lines()[0].startswith("$"), self)
        else:
            self.tmux("wait-for", "-S", "kukka-sized")

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=True,
                              capture_output=True, text=True, timeout=CAP).stdout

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

    def seen(self):
        try:
            return "the pane shows:\n" + self.screen()
        except subprocess.SubprocessError as e:
            return "no pane to show (%s)" % e

    def wait_row(self, n, text, what=None):
        wait_until(what or "row %d to read %r" % (n, text), lambda: self.row(n) == text, self)


def picture_shown(t):
    """The alternate screen shows colour: the picture's cells are never all black."""
    if not t.alternate():
        return False
    return any(bg not in (None, BLACK) or ch != " " for ch, fg, bg in t.cells()[0])


def through_report_to_menu(t):
    """From the picture report: Enter, the picture, a key that ends its hold, the menu."""
    wait_until("the picture report", lambda: report()[4] in [l.rstrip() for l in t.lines()], t)
    t.keys("Enter")
    # Enter goes only after the picture is up: keys typed while it is drawn do not end the hold.
    wait_until("the picture", lambda: picture_shown(t), t)
    # And only once it is drawn whole: a key read while it is still being sent is typed ahead.
    pid = program_pid(t)
    if pid is not None:
        wait_until("the program waiting in the picture's hold", lambda: _waits_in_hold(t, pid), t)
    t.keys("Enter")
    wait_menu(t)


def wait_menu(t):
    wait_until("the main menu", lambda: menu_heading() in t.row(2) and t.row(23) == menu_prompt(), t)


def farewell_shown(t):
    """The quotation alone on a cleared screen, wherever the screen sits in the pane."""
    shown = [l for l in t.lines() if l.strip()]
    return len(shown) == 1 and menu_heading() not in shown[0]


def program_pid(t, program=None):
    """The id of the program's process below the pane (under a shell, or a shell in GNU screen): the
    file `program`, else the one of the program's name."""
    exe = os.path.realpath(program) if program else None
    for pid in descendants(t.server_pid):
        try:
            found = os.readlink("/proc/%d/exe" % pid)
        except OSError:
            continue
        if found == exe or (exe is None and os.path.basename(found) == "kukkaviisari"):
            return pid
    return None


def _waits_in_hold(t, pid):
    """The program asleep in its wait with nothing unread either way: its terminal (tmux, or GNU screen
    inside it) has taken all it wrote."""
    master = terminal_master(pid, [t.server_pid] + descendants(t.server_pid))
    if master is None:
        return False
    try:
        return waits_for_input(pid, master)
    finally:
        os.close(master)


def key_in_hold(t, program, shown, what, key="Enter"):
    """A key that ends a timed hold, sent only once `shown` holds and the program waits in the hold;
    it has most of the hold still to go, so the key cannot come after the program's end and reach
    the shell. When the program is gone already, no key is sent."""
    pid = program_pid(t, program)
    if pid is None:
        return

    def gone():
        return not os.path.exists("/proc/%d" % pid)

    wait_until(what, lambda: shown() or gone(), t)
    wait_until("the program waiting at " + what, lambda: _waits_in_hold(t, pid) or gone(), t)
    if not gone():
        t.keys(key)


def skip_farewell(t, program):
    """After the menu's 4: a key ends the farewell's hold."""
    key_in_hold(t, program, lambda: farewell_shown(t), "the farewell")


def expect_sane_terminal(t):
    """Line editing, echo and signals back on, the cursor shown."""
    t.keys("echo modes: $(stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(echo|icanon|isig|icrnl|opost)')", "Enter")
    wait_until("stty's answer", lambda: any(l.startswith("modes: ") for l in t.lines()), t)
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


# What the terminal tests share: a picture, the menu, starting and ending the program in a shell.

def write_picture(folder):
    """The 320x200 picture of 8 bits per pixel, in bands of the palette."""
    write_block_picture(os.path.join(folder, "HIPPI.BMP"), [(i, 2 * (i % 128), 4 * (i % 64)) for i in range(256)])


GREEN = "rgb(0,170,0)"
LIGHT_GREEN = "rgb(85,255,85)"
LIGHT_GREY = "rgb(170,170,170)"


def inner(t, n, top=0, left=0):
    """Row n between the frame's sides, of a screen whose first cell is (top, left) from 0."""
    return t.lines()[top + n - 1][left + 1:left + 79].rstrip()


def expect_menu(t, top=0, left=0):
    """The menu's texts in their rows; in the framed rows, from column 2 to 79 (the frame apart)."""
    for n, text in menu_rows().items():
        if n == 23:
            continue  # the prompt, with what is typed after it
        framed = n < 20
        got = inner(t, n, top, left) if framed else t.lines()[top + n - 1][left:].rstrip()
        want = text[1:] if framed else text
        check(got == want, "menu row %d: expected %r, got %r" % (n, want, got), t)


def start_program(t, program, marker="valmiina"):
    """Prints a marker line in the shell, then starts the program below it."""
    t.keys("echo %s; %s --terminal; echo rc=$?" % (marker, program), "Enter")


def expect_shell_back(t, after_row_text):
    """The program has ended: normal screen, its text still there, a prompt, a sane terminal."""
    wait_until("the program's end", lambda: not t.alternate() and any(is_exit_line(l) for l in t.lines()), t)
    lines = [l.rstrip() for l in t.lines()]
    rc = next(l for l in lines if is_exit_line(l))
    check(rc == "rc=0", "exit code: %s" % rc, t)
    check(after_row_text in lines, "%r is no longer on the normal screen" % after_row_text, t)
    check(lines[lines.index(rc) + 1] == "$", "no prompt after the program", t)
    expect_sane_terminal(t)
