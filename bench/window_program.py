"""The program in a window on an X server of our own (support.xvfb), its frames seen as
damage on the screen. Every wait is bounded and every process is ended by its own id."""

import os
import select
import subprocess
import time

from support.check import Failure
from support.procs import end_process
from support.wait import CAP, wait_until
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

    def seen(self):
        return "the window's standard output: %r; %d drawings" % (self.stdout[-200:], len(self.watch.damage))

    def read_stdout_until(self, text):
        raw = text.encode()
        when = []

        def came():
            when.append(self._pump(0.05))
            return raw in self.stdout

        wait_until("%r on the window's standard output" % text, came, self)
        return next((w for w in reversed(when) if w is not None), time.monotonic())

    def first_frame_after(self, t):
        def frame():
            later = [e[0] for e in self.watch.damage if e[0] >= t]
            if not later:
                self._pump(0.05)
            return min(later) if later else None

        return wait_until("a frame of the window at the X server", frame, self)

    def first_frame(self):
        return self.first_frame_after(self.started)

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.xvfb.env, check=True, capture_output=True,
                              timeout=CAP).stdout

    def _quiet_frames(self, quiet=0.3, timeout=CAP):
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
        wait_until("the picture's frames", lambda: self._pump(0.05) or len(self.watch.damage) > n, self)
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
