"""An X server of our own (Xvfb) on a display number it picks itself, ended by its id."""

import os
import select
import subprocess
import time

from support.check import Failure
from support.procs import end_child
from support.wait import CAP, gone_within


def listens_on(pid, number):
    """Whether process pid holds the listening socket of display number (Linux)."""
    ours = set()
    try:
        fds = os.listdir(f"/proc/{pid}/fd")
        lines = open("/proc/net/unix").read().splitlines()[1:]
    except OSError:
        return False
    for fd in fds:
        try:
            ours.add(os.readlink(f"/proc/{pid}/fd/{fd}"))
        except OSError:
            pass  # closed meanwhile: a client that left
    paths = (f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}")
    return any(f"socket:[{f[6]}]" in ours for f in (line.split() for line in lines) if len(f) > 7 and f[7] in paths)


class Xvfb:
    """`env` is this process's environment with DISPLAY set to the new server's."""

    def __init__(self, screen="1024x768x24", log=None):
        self.size = tuple(int(v) for v in screen.split("x")[:2])
        self.proc = None
        # The program's language is the original's unless a case asks for another.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        self.env["LANG"] = "C.UTF-8"
        # Servers started at the same moment elsewhere can contend for a number: the
        # loser tells it and ends. The display is ours once our server listens on it.
        for _ in range(5):
            if self._start(screen, log):
                self.env["DISPLAY"] = self.display
                return
            self.close()
        raise Failure("Xvfb did not start")

    def _start(self, screen, log):
        reader, writer = os.pipe()
        err = open(log, "a") if log else subprocess.DEVNULL
        try:
            self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", screen, "-noreset",
                                          "-nolisten", "tcp"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                                         stderr=err)
        finally:
            os.close(writer)
            if log:
                err.close()
        try:
            number = self._read_number(reader)
        finally:
            os.close(reader)
        if not number.isdigit():
            return False
        self.number, self.display = number, ":" + number
        # It ends at once when another server has the number.
        gone_within(lambda: self.proc.poll() is not None or listens_on(self.proc.pid, number))
        return self.proc.poll() is None and listens_on(self.proc.pid, number)

    @staticmethod
    def _read_number(reader):
        """The number up to its newline: the server writes the newline apart, and ends
        when that write finds the pipe closed."""
        got, deadline = b"", time.monotonic() + CAP
        while not got.endswith(b"\n") and len(got) < 32:
            ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(reader, 32) if ready else b""
            if not chunk:
                break
            got += chunk
        return got.decode().strip() if got.endswith(b"\n") else ""

    def check(self):
        """Our server still runs and the display is its own: on a shared machine another
        server could have taken the number, and a window there would disturb its user."""
        if self.proc.poll() is not None:
            raise Failure("our Xvfb on %s has ended (%d)" % (self.display, self.proc.returncode))
        if not listens_on(self.proc.pid, self.number):
            raise Failure("our Xvfb no longer listens on %s" % self.display)

    def close(self):
        end_child(self.proc)
        self.proc = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
