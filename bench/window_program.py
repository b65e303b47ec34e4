"""The program in a window on an X server of our own (support.xvfb), its frames seen as
damage on the screen. Every wait is bounded and every process is ended by its own id."""

import os
import select
import subprocess
import time

from support.check import Failure
from support.procs import WAIT_LIMIT, end_process
from support.x11_wire import X11Client


class WindowProgram:
    """The program with --window; frames seen as damage on the X server's screen."""

    def __init__(self, binary, folder, xvfb):
        self.xvfb = xvfb
        self.watch = X11Client(xvfb.display)
        self.watch.watch_damage()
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
                raise Failure("the window program ended; it printed: %r" % self.stdout[-400:])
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
        raise Failure("gave up waiting for %r on the window's standard output" % text)

    def first_frame_after(self, t, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            later = [e[0] for e in self.watch.damage if e[0] >= t]
            if later:
                return min(later)
            if time.monotonic() > deadline:
                raise Failure("no frame reached the X server")
            self._pump(0.05)

    def first_frame(self, timeout=5):
        return self.first_frame_after(self.started, timeout)

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xvfb.env, check=True, capture_output=True,
                              timeout=WAIT_LIMIT).stdout

    def _quiet_frames(self, quiet=0.3, timeout=WAIT_LIMIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            n = len(self.watch.damage)
            self._pump(quiet)
            if len(self.watch.damage) == n:
                return
        raise Failure("the window kept drawing")

    def through_picture_to_menu(self):
        wid = self._xdotool("search", "--sync", "--name", "^Kukkaviisari$").split()[0].decode()
        # No window manager: windowfocus, not windowactivate.
        self._xdotool("windowfocus", "--sync", wid)
        self._quiet_frames()
        n = len(self.watch.damage)
        self._xdotool("key", "Return")
        deadline = time.monotonic() + WAIT_LIMIT
        while len(self.watch.damage) == n:
            if time.monotonic() > deadline:
                raise Failure("the picture never came")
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
