"""Runs the built program in a real window on its own Xvfb, drives it with xdotool
and reads what the window shows (xwd, converted by ImageMagick).

Each test gets a temporary folder holding the picture, the program's output and
a PNG of every screen it looked at; the folder is kept when the test fails."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import traceback

from support.check import Failure, check  # noqa: F401 (the tests use h.check)
from support.font import font
from support.images import capture_window, save_xwd_png
from support.procs import end_child
from support.x11_wire import X11Client
from support.wait import wait_until
from support.xvfb import Xvfb

TEST_SECONDS = 200  # a hang guard for the whole test, not a measurement

# Pixel size and cell size of the three modes.
STARTUP = (640, 400, 8, 16)
VGA16 = (640, 480, 8, 16)
VGA256 = (320, 200, 8, 8)

_STANDARD6 = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
              (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21),
              (63, 63, 63)]
BLACK = (0, 0, 0)


def expand6(c):
    return (c << 2) | (c >> 4)


def colour(index):
    """A standard colour as the window shows it."""
    return tuple(expand6(c) for c in _STANDARD6[index])


def screen_viewport(img):
    """Where the window shows the emulated screen: 4:3, centred."""
    if img.width * 3 >= img.height * 4:
        width, height = img.height * 4 // 3, img.height
    else:
        width, height = img.width, img.width * 3 // 4
    return (img.width - width) // 2, (img.height - height) // 2, width, height


def to_window(nx, ny, mode, viewport):
    """The window pixel at the centre of native pixel (nx, ny)."""
    vx, vy, vw, vh = viewport
    return vx + int((nx + 0.5) * vw / mode[0]), vy + int((ny + 0.5) * vh / mode[1])


def least_share(native, span):
    """The least part of a native pixel's colour in the window pixel under its centre,
    along one axis: 1 at a whole scale (nearest); at a fractional one the window
    enlarges by the whole part k with nearest neighbour and filters the rest
    linearly, so that pixel's centre lies within k / (2 * scale) enlarged pixels of
    the native centre, and a native pixel is pure within (k - 1) / 2 of it."""
    if span % native == 0:
        return 1.0
    k, scale = span // native, span / native
    return 1.0 - max(0.0, 0.5 * k / scale - (k - 1) / 2)


def shows_colour(pixel, expected, other, mode, viewport):
    """Whether the window pixel under a native pixel's centre shows it, the
    native pixel being expected and its neighbours expected or other: exactly
    where the scale leaves it pure; else a mix of the two colours holding at
    least the least share of expected on either axis (give or take rounding)."""
    least = least_share(mode[0], viewport[2]) * least_share(mode[1], viewport[3])
    if least >= 1.0:
        return pixel == expected
    span = [e - o for e, o in zip(expected, other)]
    t = sum((p - o) * d for p, o, d in zip(pixel, other, span)) / sum(d * d for d in span)
    on_line = all(abs(p - (o + t * d)) <= 3 for p, o, d in zip(pixel, other, span))
    return on_line and t >= least - 0.02


def text_mismatches(img, mode, row, col, text, fg, viewport=None):
    """How many sampled pixels of text at row, col differ from its glyphs in fg on black."""
    viewport = viewport or (0, 0, img.width, img.height)
    wrong = 0
    for i, char in enumerate(text):
        rows = font().rows(char)
        for gy in range(mode[3]):
            for gx in range(8):
                nx, ny = (col - 1 + i) * 8 + gx, (row - 1) * mode[3] + gy
                expected, other = (fg, BLACK) if rows[gy] & (0x80 >> gx) else (BLACK, fg)
                if not shows_colour(img.pixel(*to_window(nx, ny, mode, viewport)), expected, other, mode, viewport):
                    wrong += 1
    return wrong


def shows_text(img, mode, row, col, text, fg, viewport=None):
    return text_mismatches(img, mode, row, col, text, fg, viewport) == 0


class Session:
    """One program in a window on its own Xvfb. It is what wait_until looks at: a wait ends at once
    when the program has ended, and its message names the screenshot it saw last."""

    def __init__(self, program, name):
        self.program_path = os.path.abspath(program)
        self.dir = tempfile.mkdtemp(prefix=f"kukka-window-{name}-")
        self.work = os.path.join(self.dir, "run")
        os.mkdir(self.work)
        self.shots = 0
        self.xvfb = self.program = self.window_manager = None
        self.wid = None
        self.last = None
        self.images = []  # every screen a wait saw as it waited for it
        self.root_shots = False  # captures show the whole screen, not the window alone

    # --- processes ----------------------------------------------------------
    def start_display(self, screen="1024x768x24", window_manager=False):
        self.xvfb = Xvfb(screen, log=os.path.join(self.dir, "xvfb.log"))
        self.display, self.env = self.xvfb.display, self.xvfb.env
        # Finnish letters typed as they are, not folded by the "us" layout.
        self.run(["setxkbmap", "fi"])
        if window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        """openbox on this display, its settings and cache in the test's folder."""
        home = os.path.join(self.dir, "wm")
        os.makedirs(home, exist_ok=True)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home)
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=open(os.path.join(self.dir, "openbox.log"), "wb"))

        def running():
            if self.window_manager.poll() is not None:
                raise Failure(f"openbox ended ({self.window_manager.returncode})")
            with self.x11() as x:
                return x.window_manager_running()
        wait_until("openbox managing the screen", running,
                   lambda: "no owner of the screen's window manager selection")

    def close_display(self):
        """Ends the program, the window manager and the X server, each by its id."""
        end_child(self.program)
        end_child(self.window_manager)
        if self.xvfb:
            self.xvfb.close()
        self.program = self.window_manager = self.xvfb = self.wid = None

    def run(self, argv, timeout=60):
        return subprocess.run(argv, env=self.env, timeout=timeout, check=True, capture_output=True).stdout

    def start_program(self, *args, env=None, wrapper=(), stdout_closed=False):
        """wrapper: a command the program runs under (strace); stdout_closed: started with descriptor 1 closed."""
        self.out_path = os.path.join(self.dir, "stdout.txt")
        self.program = subprocess.Popen([*wrapper, self.program_path, "--window", *args], cwd=self.work,
                                        env=dict(self.env, **(env or {})),
                                        stdin=subprocess.DEVNULL, stdout=open(self.out_path, "wb"),
                                        stderr=open(os.path.join(self.dir, "stderr.txt"), "wb"),
                                        preexec_fn=(lambda: os.close(1)) if stdout_closed else None)
        found = wait_until("a window titled Kukkaviisari", lambda: subprocess.run(
            ["xdotool", "search", "--name", "^Kukkaviisari"], env=self.env, capture_output=True,
            timeout=60).stdout.split(), self)
        self.wid = int(found[0])
        # No window manager: windowactivate fails, windowfocus works.
        self.run(["xdotool", "windowfocus", "--sync", str(self.wid)])

    def stdout_text(self):
        return open(self.out_path, "rb").read().decode("utf-8")

    def wait_exit(self, what, timeout=90):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.capture("still-running")
            raise Failure(f"the program did not end: {what}")

    def finish(self, ok):
        self.close_display()
        if ok:
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            print(f"kept for a look: {self.dir}", file=sys.stderr)

    # --- keys ---------------------------------------------------------------
    def key(self, *names):
        self.run(["xdotool", "key", *names])

    def hold(self, key, what, predicate):
        """Holds key down until the window shows what its repeat should bring."""
        self.run(["xdotool", "keydown", key])
        try:
            return wait_until(what, self.showing(predicate), self)
        finally:
            self.run(["xdotool", "keyup", key])

    def type(self, text):
        # The default delay: a shorter one loses characters.
        self.run(["xdotool", "type", text])

    def x11(self):
        return X11Client(self.display)

    def title(self):
        return self.run(["xdotool", "getwindowname", str(self.wid)]).decode("utf-8").strip()

    def geometry(self):
        """The window's size as the X server has it."""
        shell = dict(line.split("=", 1) for line in
                     self.run(["xdotool", "getwindowgeometry", "--shell", str(self.wid)]).decode().split())
        return int(shell["WIDTH"]), int(shell["HEIGHT"])

    def resize(self, width, height):
        # All of it on the screen, or xwd captures only the part there.
        self.run(["xdotool", "windowmove", "--sync", str(self.wid), "0", "0"])
        self.run(["xdotool", "windowsize", "--sync", str(self.wid), str(width), str(height)])

    # --- screens ------------------------------------------------------------
    def capture(self, label=None):
        xwd, img = capture_window(self.env, None if self.root_shots else self.wid)
        self.last = (xwd, img)
        if label:
            self.save(label)
        return img

    def save(self, label):
        if not self.last:
            return
        self.shots += 1
        save_xwd_png(self.last[0], os.path.join(self.dir, f"{self.shots:02d}-{label}.png"))

    def showing(self, predicate):
        """A condition for wait_until: captures the window, and gives the image once predicate(image)
        holds (kept as a PNG, and in self.images)."""
        def shown():
            img = self.capture()
            if not predicate(img):
                return None
            name = getattr(predicate, "__name__", "")
            self.save(name if name.isidentifier() else "shown")
            self.images.append(img)
            return img
        return shown

    # --- what wait_until asks -------------------------------------------------
    def ended(self):
        if self.program is not None and self.program.poll() is not None:
            return f"the program ended ({self.program.returncode})"
        return None

    def seen(self):
        if self.wid is None:
            return "no window yet"
        try:
            self.capture("last-seen")
        except (subprocess.SubprocessError, OSError) as e:
            return f"no capture of the window ({e})"
        try:
            title = self.title()
        except subprocess.SubprocessError:
            title = "?"
        return f"the window titled {title!r}, its screen kept in {self.dir}/{self.shots:02d}-last-seen.png"


def main(name, body, display=True):
    """Runs body(session) with the program path from the command line; display: on a display of
    its own started first (1024x768, no window manager)."""
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} path/to/kukkaviisari [--keep]")
    keep = "--keep" in sys.argv[2:]  # keeps the screens of a passing run too

    def out_of_time(signum, frame):
        raise Failure("the test ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TEST_SECONDS)
    session = Session(sys.argv[1], name)
    ok = False
    try:
        if display:
            session.start_display()
        body(session)
        ok = True
    except Exception as e:  # every failure, the harness's own included, keeps the evidence
        print(f"FAIL {name}: {e}", file=sys.stderr)
        traceback.print_exc()
    finally:
        signal.alarm(0)
        session.finish(ok and not keep)
    sys.exit(0 if ok else 1)
