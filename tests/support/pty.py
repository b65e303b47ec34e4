"""The program with --terminal on a pseudo-terminal whose other end we hold, so every byte
it writes to the terminal is counted; ended by its id."""

import fcntl
import os
import select
import struct
import termios
import time

from support.check import Failure
from support.procs import WAIT_LIMIT, end_process
from support.texts import MENU_PROMPT, REPORT

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
DEVICE_ATTRIBUTES_ANSWER = b"\x1b[?1;2c"  # a VT100 with advanced video: no sixel, no kitty

class PtyProgram:
    """The program with --terminal on a pseudo-terminal whose other end we hold, so every
    byte it writes to the terminal is counted."""

    def __init__(self, binary, folder, env, cols=80, rows=30, args=("--terminal",), stderr=None, uid=None):
        """`stderr`: a descriptor for the program's standard error instead of the terminal;
        `uid`: the user (and group of the same number) it runs as, for a root that tests permissions."""
        self.master, slave = os.openpty()
        self._set_size(cols, rows)
        self.modes_before = termios.tcgetattr(slave)
        self.out = b""
        self._scanned = 0  # self.out is searched for queries up to here
        self.status = None
        self.started = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if stderr is not None:
                    os.dup2(stderr, 2)
                os.close(self.master)
                if slave > 2:
                    os.close(slave)
                if uid is not None:
                    os.setgroups([])
                    os.setgid(uid)
                    os.setuid(uid)
                os.chdir(folder)
                os.execve(binary, [binary, *args], env)
            finally:
                os._exit(127)
        self.pid = pid
        os.close(slave)

    def _set_size(self, cols, rows):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def _read(self, wait):
        """Takes what is there within `wait` seconds; the time it came, or None."""
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return None
        try:
            data = os.read(self.master, 1 << 16)
        except OSError:  # EIO: the program closed the terminal
            data = b""
        if not data:
            raise Failure("the program ended; it wrote: %r" % self.out[-400:])
        self.out += data
        self._answer_queries()
        return time.monotonic()

    def _answer_queries(self):
        """Answers the device attributes query as a plain VT100-like terminal does, so
        the program's probe ends at once instead of waiting out its timeout."""
        while True:
            at = self.out.find(DEVICE_ATTRIBUTES_QUERY, self._scanned)
            if at < 0:
                self._scanned = max(self._scanned, len(self.out) - len(DEVICE_ATTRIBUTES_QUERY) + 1)
                return
            self._scanned = at + len(DEVICE_ATTRIBUTES_QUERY)
            os.write(self.master, DEVICE_ATTRIBUTES_ANSWER)

    def read_until(self, text, timeout=WAIT_LIMIT):
        start = len(self.out)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            when = self._read(deadline - time.monotonic())
            if when is not None and text in self.out[max(0, start - len(text)):]:
                return when
        raise Failure("gave up waiting for %r; the program wrote: %r" % (text, self.out[-400:]))

    def count_until_quiet(self, quiet=0.3, timeout=WAIT_LIMIT, with_time=False):
        """Bytes written until nothing more comes for `quiet` seconds."""
        start = len(self.out)
        last = time.monotonic()
        deadline = last + timeout
        while time.monotonic() < deadline:
            when = self._read(quiet)
            if when is None:
                n = len(self.out) - start
                return (n, last) if with_time else n
            last = when
        raise Failure("the program kept writing for %g s" % timeout)

    def since(self, mark):
        return self.out[mark:]

    def send(self, data):
        os.write(self.master, data)

    def resize(self, cols, rows):
        self._set_size(cols, rows)  # the kernel tells the program with SIGWINCH

    def through_picture_to_menu(self):
        self.read_until(REPORT[4].encode())
        self.count_until_quiet()
        self.send(b"\r")
        # Keys that come while the picture is drawn do not end its hold: wait for it.
        self.read_until(b"\x1b[?1049h")
        self.count_until_quiet()
        mark = len(self.out)
        self.send(b"\r")
        self.count_until_quiet(quiet=0.5)
        if MENU_PROMPT[:-1].encode() not in self.since(mark):
            raise Failure("no menu prompt after the picture; the program wrote: %r" % self.out[-400:])

    def send_flood(self, data):
        """Writes a paste of any size, reading what the program writes meanwhile so that
        neither side blocks; the pseudo-terminal holds what the program has not read."""
        view = memoryview(data)
        flags = fcntl.fcntl(self.master, fcntl.F_GETFL)
        fcntl.fcntl(self.master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        try:
            deadline = time.monotonic() + WAIT_LIMIT
            while view:
                if time.monotonic() > deadline:
                    raise Failure("the program stopped reading with %d bytes left to paste" % len(view))
                readable, writable, _ = select.select([self.master], [self.master], [], 0.1)
                if readable:
                    self._read(0)
                if writable:
                    try:
                        view = view[os.write(self.master, view[:1 << 16]):]
                    except BlockingIOError:
                        pass
        finally:
            fcntl.fcntl(self.master, fcntl.F_SETFL, flags)

    def modes(self):
        """The terminal's modes as the program left them, read from our end."""
        return termios.tcgetattr(self.master)

    def wait_exit(self, timeout=WAIT_LIMIT):
        """The wait status once the program has ended by itself."""
        deadline = time.monotonic() + timeout
        while not self._reap():
            if time.monotonic() > deadline:
                raise Failure("the program did not end; it wrote: %r" % self.out[-400:])
            self._drain()
            time.sleep(0.01)
        self._drain()
        return self.status

    def _reap(self):
        if self.status is not None:
            return True
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid == self.pid:
            self.status = status
            return True
        return False

    def _drain(self):
        try:
            self._read(0)
        except Failure:
            pass

    def stop(self):
        end_process(self.pid, reap=self._reap, drain=self._drain)
        os.close(self.master)
