"""The program in a real terminal emulator on an Xvfb of its own: keys by xdotool, the screen by xwd,
xterm's text by its print action. Every process started here is ended by its id."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from support.check import Failure  # noqa: E402
from support.images import capture_window, save_xwd_png  # noqa: E402
from support.procs import WAIT_LIMIT, end_child, end_process  # noqa: E402
from support.xvfb import Xvfb  # noqa: E402

COLS, ROWS = 80, 30  # the 16-colour screen's cells
PRINT_KEY = "ctrl+F12"


def xterm(*extra):
    def argv(session):
        return ["xterm", "-geometry", "%dx%d" % session.size, "-b", "0", "-bw", "0", "+sb",
                "-xrm", "XTerm*printerCommand: cat > '%s'" % session.print_path,
                "-xrm", "XTerm*printAttributes: 0",
                "-xrm", "XTerm*VT100.translations: #override Ctrl<Key>F12: print()", *extra, "-e"]
    return argv, "XTerm"


def kitty():
    def argv(session):
        options = ["linux_display_server=x11", "initial_window_width=%dc" % session.size[0],
                   "initial_window_height=%dc" % session.size[1],
                   "window_padding_width=0", "remember_window_size=no", "placement_strategy=top-left",
                   "enable_audio_bell=no", "update_check_interval=0"]
        return ["kitty", "--config", "NONE", "--class", "KukkaKitty"] + [a for o in options for a in ("-o", o)]
    return argv, "KukkaKitty"


def mlterm():
    def argv(session):
        return ["mlterm", "-g", "%dx%d" % session.size, "--border=0", "--sbmod=none", "-e"]
    return argv, "mlterm"


def descendants(pid):
    """Ids of every process below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def cpu_nanoseconds(pid):
    """Time every thread of pid has run so far (schedstat: nanoseconds, not clock ticks)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


class EmulatorSession:
    def __init__(self, name, program, picture, emulator, env=None, program_env=None, size=(COLS, ROWS)):
        self.name = name
        self.size = size  # the terminal's columns and rows
        self.program = os.path.abspath(program)
        self.dir = tempfile.mkdtemp(prefix="kukka-emulator-%s-" % name)
        self.work = os.path.join(self.dir, "run")
        os.mkdir(self.work)
        shutil.copy(picture, os.path.join(self.work, "HIPPI.BMP"))
        self.print_path = os.path.join(self.dir, "print.txt")
        self.argv, self.window_class = emulator
        self.extra_env = env or {}
        # Set by the shell inside the terminal: xterm, for one, removes COLORTERM from what it passes on.
        self.program_env = program_env or {}
        self.xvfb = self.proc = None
        self.wid = None
        self.shots = 0
        self.last = None

    # --- processes ------------------------------------------------------------
    def start(self):
        self.xvfb = Xvfb("1600x1200x24", log=os.path.join(self.dir, "xvfb.log"))
        env = {k: v for k, v in self.xvfb.env.items()
               if k not in ("COLORTERM", "TERM", "TMUX", "STY", "LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE",
                            "KITTY_WINDOW_ID", "TERM_PROGRAM")}
        env.update({"HOME": self.dir, "LANG": "C.UTF-8", "XDG_CONFIG_HOME": os.path.join(self.dir, "config")})
        env.update(self.extra_env)
        self.env = env
        settings = ["%s=%s" % kv for kv in sorted(self.program_env.items())]
        command = ["sh", "-c", 'cd "$0" && exec env "$@" --terminal', self.work, *settings, self.program]
        self.proc = subprocess.Popen(self.argv(self) + command, env=env, cwd=self.dir, stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.dir, "emulator.log"), "wb"),
                                     stderr=subprocess.STDOUT)
        deadline = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise Failure("%s ended at start (%d)" % (self.name, self.proc.returncode))
            if self.find_window():
                return
            time.sleep(0.1)
        raise Failure("no %s window appeared" % self.window_class)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", self.window_class], env=self.env,
                               capture_output=True, timeout=WAIT_LIMIT).stdout.split()
        if not found:
            return False
        self.wid = int(found[-1])
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.wid)], env=self.env, timeout=WAIT_LIMIT,
                       capture_output=True)
        return True

    def program_pid(self):
        for pid in descendants(self.proc.pid):
            try:
                if os.readlink("/proc/%d/exe" % pid) == self.program:
                    return pid
            except OSError:
                pass
        raise Failure("the program does not run under %s" % self.name)

    def finish(self, keep):
        if self.proc is not None:
            for pid in descendants(self.proc.pid):
                end_process(pid)
            end_child(self.proc)
        if self.xvfb is not None:
            self.xvfb.close()
        if keep:
            print("kept for a look: %s" % self.dir, file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    # --- keys -----------------------------------------------------------------
    def key(self, *names):
        subprocess.run(["xdotool", "key", *names], env=self.env, timeout=WAIT_LIMIT, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", text], env=self.env, timeout=WAIT_LIMIT, check=True)

    # --- screens --------------------------------------------------------------
    def capture(self):
        """The window's text area as an H x W x 3 array (whole cells from the top left)."""
        try:
            xwd, img = capture_window(self.env, self.wid)
        except subprocess.CalledProcessError:
            # The first window seen can be one the terminal replaces while it starts (kitty).
            if not self.find_window():
                raise Failure("the %s window is gone" % self.window_class)
            xwd, img = capture_window(self.env, self.wid)
        self.last = xwd
        rgb = np.frombuffer(img.rgb, dtype=np.uint8).reshape(img.height, img.width, 3)
        cols, rows = self.size
        cw, ch = img.width // cols, img.height // rows
        return rgb[:ch * rows, :cw * cols]

    def outside_shows(self, area):
        """Whether any pixel beyond the 16-colour screen's cells is lit."""
        cols, rows = self.size
        cw, ch = area.shape[1] // cols, area.shape[0] // rows
        left, top = (cols - COLS) // 2, (rows - ROWS) // 2
        lit = area.max(axis=2) > 40
        lit[top * ch:(top + ROWS) * ch, left * cw:(left + COLS) * cw] = False
        return bool(lit.any())

    def screen_area(self, area):
        """The cells where a 16-colour screen shows: centred, as the program places it."""
        cols, rows = self.size
        cw, ch = area.shape[1] // cols, area.shape[0] // rows
        left, top = (cols - COLS) // 2, (rows - ROWS) // 2
        return area[top * ch:(top + ROWS) * ch, left * cw:(left + COLS) * cw]

    def save(self, label):
        self.shots += 1
        path = os.path.join(self.dir, "%02d-%s.png" % (self.shots, label))
        save_xwd_png(self.last, path)
        return path

    def wait_screen(self, what, before=None, timeout=WAIT_LIMIT, or_as_it_is=False):
        """The screen once it differs from `before` (a capture) and has stopped changing; the
        blinking input cursor is a change too small to count. With or_as_it_is, a screen that
        never comes gives what shows at the timeout (a picture that stays black)."""
        deadline = time.monotonic() + timeout
        previous = None
        while True:
            if self.proc.poll() is not None:
                raise Failure("%s ended (%d) waiting for %s" % (self.name, self.proc.returncode, what))
            now = self.capture()
            moved = before is None or before.shape != now.shape or changed(before, now) > 0.002
            if moved and previous is not None and previous.shape == now.shape and changed(previous, now) < 0.001 \
                    and now.any():
                self.save(what)
                return now
            if time.monotonic() > deadline:
                if or_as_it_is:
                    self.save(what + "-as-it-is")
                    return now
                self.save("missing-" + what)
                raise Failure("%s never showed %s" % (self.name, what))
            previous = now
            time.sleep(0.25)

    def printed_rows(self, timeout=WAIT_LIMIT):
        """The screen's rows as xterm prints them (xterm only), decoded as the terminal's bytes."""
        if os.path.exists(self.print_path):
            os.remove(self.print_path)
        self.key(PRINT_KEY)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.print_path):
                data = open(self.print_path, "rb").read()
                if data.count(b"\n") >= self.size[1]:
                    return data
            time.sleep(0.1)
        raise Failure("xterm printed no screen")


def changed(a, b):
    """The share of pixels that differ between two captures."""
    return float(np.any(a != b, axis=2).mean())
