"""The program in a window on an X server of our own (Xvfb), its frames seen as damage
on the screen. Every wait is bounded and every process is ended by its own id."""

import os
import select
import subprocess
import time

from bench_procs import WAIT_LIMIT, BenchError, end_process
from x11_damage import DamageWatch, X11Error


class Xvfb:
    """An X server of our own on a display number it picks itself."""

    def __init__(self, screen="1920x1080x24"):
        self.size = tuple(int(v) for v in screen.split("x")[:2])
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        # Servers started at the same moment by others can contend for a number; the loser
        # ends at once, after it has told us the number. So it is tried a few times.
        for _ in range(5):
            if self._start(screen):
                return
            self.close()
        raise BenchError("Xvfb did not start")

    def _start(self, screen):
        reader, writer = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", screen, "-noreset",
                                      "-nolisten", "tcp"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(writer)
        try:
            ready, _, _ = select.select([reader], [], [], WAIT_LIMIT)
            number = os.read(reader, 32).decode().strip() if ready else ""
        finally:
            os.close(reader)
        if not number.isdigit():
            return False
        self.display = ":" + number
        self.env["DISPLAY"] = self.display
        deadline = time.monotonic() + 5
        time.sleep(0.1)
        while True:
            try:
                self.check()
                return True
            except (ConnectionError, X11Error, BenchError):
                if self.proc.poll() is not None or time.monotonic() > deadline:
                    return False
                time.sleep(0.05)

    def check(self):
        """Our server still runs and the display is its own: on a shared machine another
        server could have taken the number, and a window there would disturb its user."""
        if self.proc.poll() is not None:
            raise BenchError("our Xvfb on %s has ended" % self.display)
        watch = DamageWatch(self.display)
        try:
            if tuple(watch.size) != self.size:
                raise BenchError("display %s is %dx%d, not our Xvfb's %dx%d" % ((self.display,) + tuple(watch.size)
                                                                              + self.size))
        finally:
            watch.close()

    def close(self):
        end_process(self.proc.pid, reap=lambda: self.proc.poll() is not None)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class WindowProgram:
    """The program with --window; frames seen as damage on the X server's screen."""

    def __init__(self, binary, folder, xvfb):
        self.xvfb = xvfb
        self.watch = DamageWatch(xvfb.display)
        self.watch.pump(0.1)
        self.watch.events.clear()
        self.stdout = b""
        self.started = time.monotonic()
        self.proc = subprocess.Popen([binary, "--window"], cwd=folder, env=xvfb.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.pid = self.proc.pid
        os.set_blocking(self.proc.stdout.fileno(), False)

    def _pump(self, wait):
        ready, _, _ = select.select([self.proc.stdout, self.watch], [], [], wait)
        when = time.monotonic()
        if self.proc.stdout in ready:
            data = self.proc.stdout.read()
            if data == b"":
                raise BenchError("the window program ended; it printed: %r" % self.stdout[-400:])
            if data:
                self.stdout += data
        if self.watch in ready:
            self.watch.pump()
        return when

    def read_stdout_until(self, text, timeout=WAIT_LIMIT):
        raw = text.encode()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            when = self._pump(deadline - time.monotonic())
            if raw in self.stdout:
                return when
        raise BenchError("gave up waiting for %r on the window's standard output" % text)

    def first_frame_after(self, t, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            later = [e[0] for e in self.watch.events if e[0] >= t]
            if later:
                return min(later)
            if time.monotonic() > deadline:
                raise BenchError("no frame reached the X server")
            self._pump(0.05)

    def first_frame(self, timeout=5):
        return self.first_frame_after(self.started, timeout)

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xvfb.env, check=True, capture_output=True,
                              timeout=WAIT_LIMIT).stdout

    def _quiet_frames(self, quiet=0.3, timeout=WAIT_LIMIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            n = len(self.watch.events)
            self._pump(quiet)
            if len(self.watch.events) == n:
                return
        raise BenchError("the window kept drawing")

    def through_picture_to_menu(self):
        wid = self._xdotool("search", "--sync", "--name", "^Kukkaviisari$").split()[0].decode()
        # No window manager: windowfocus, not windowactivate.
        self._xdotool("windowfocus", "--sync", wid)
        self._quiet_frames()
        n = len(self.watch.events)
        self._xdotool("key", "Return")
        deadline = time.monotonic() + WAIT_LIMIT
        while len(self.watch.events) == n:
            if time.monotonic() > deadline:
                raise BenchError("the picture never came")
            self._pump(0.05)
        # Keys that come while the picture is drawn do not end its hold: wait for it.
        self._quiet_frames()
        self._xdotool("key", "Return")

    def stop(self):
        end_process(self.pid, reap=lambda: self.proc.poll() is not None, drain=lambda: self._drain())
        self.proc.stdout.close()
        self.watch.close()

    def _drain(self):
        try:
            self.proc.stdout.read()
        except (OSError, ValueError):
            pass
