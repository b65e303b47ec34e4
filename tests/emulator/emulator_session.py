"""The program in a real terminal emulator on an Xvfb of its own: keys by xdotool, the screen by xwd,
xterm's text by its print action. Every process started here is ended by its id."""

import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np

from support.check import Failure
from support.images import capture_window, save_xwd_png
from support.procs import all_asleep, descendants, end_child, end_process, terminal_master, waits_for_input
from support.wait import CAP, wait_until
from support.xvfb import Xvfb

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


class EmulatorSession:
    """It is what wait_until looks at: a wait ends at once when the emulator has ended, and its
    message names the screenshot it saw last."""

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
        wait_until("a %s window" % self.window_class, self.find_window, self)

    def ended(self):
        if self.proc is not None and self.proc.poll() is not None:
            return "%s ended (%d)" % (self.name, self.proc.returncode)
        return None

    def seen(self):
        if self.last is None:
            return "no screenshot yet"
        return "the screenshot kept as %s" % self.save("last-seen")

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", self.window_class], env=self.env,
                               capture_output=True, timeout=CAP).stdout.split()
        if not found:
            return False
        self.wid = int(found[-1])
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.wid)], env=self.env, timeout=CAP,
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
        subprocess.run(["xdotool", "key", *names], env=self.env, timeout=CAP, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", text], env=self.env, timeout=CAP, check=True)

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

    def settled(self):
        """The program waits for input with all it wrote read by the emulator, and the emulator and the
        X server have nothing left to do: what the program wrote is on the screen."""
        try:
            pid = self.program_pid()
        except Failure:
            return False  # not started yet
        emulator = [self.proc.pid] + [p for p in descendants(self.proc.pid) if p != pid]
        master = terminal_master(pid, emulator)
        if master is None:
            return False
        try:
            waits = waits_for_input(pid, master)
        finally:
            os.close(master)
        return waits and all_asleep(self.xvfb.proc.pid) and all(all_asleep(p) for p in emulator)

    def wait_screen(self, what, before=None):
        """The screen once it differs from `before` (a capture) and everything has settled on it; the
        blinking input cursor is a change too small to count."""
        previous = []

        def shown():
            if not self.settled():
                previous.clear()
                return None
            now = self.capture()
            moved = before is None or before.shape != now.shape or changed(before, now) > 0.002
            # Twice the same while settled: the emulator did not draw between the two looks.
            same = previous and previous[0].shape == now.shape and changed(previous[0], now) < 0.001
            previous[:] = [now]
            return moved and same and self.settled()

        wait_until("%s to show %s" % (self.name, what), shown, self)
        self.save(what)
        return previous[0]

    def printed_rows(self):
        """The screen's rows as xterm prints them (xterm only), decoded as the terminal's bytes."""
        if os.path.exists(self.print_path):
            os.remove(self.print_path)
        self.key(PRINT_KEY)

        def printed():
            if os.path.exists(self.print_path):
                data = open(self.print_path, "rb").read()
                if data.count(b"\n") >= self.size[1]:
                    return data
            return None

        return wait_until("xterm's print of the screen", printed, self)


def changed(a, b):
    """The share of pixels that differ between two captures."""
    return float(np.any(a != b, axis=2).mean())
