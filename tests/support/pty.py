"""The program with --terminal on a pseudo-terminal whose other end we hold, so every byte
it writes to the terminal is counted; ended by its id."""

import fcntl
import os
import select
import struct
import termios
import time

from support.check import Failure
from support.procs import end_process, waits_for_input
from support.catalogue import catalogue, menu_prompt, report
from support.wait import CAP, POLL, wait_until

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
DEVICE_ATTRIBUTES_ANSWER = b"\x1b[?1;2c"  # a VT100 with advanced video: no sixel, no kitty

class PtyProgram:
    """The program with --terminal on a pseudo-terminal whose other end we hold, so every
    byte it writes to the terminal is counted. It is what wait_until looks at: seen() is the
    end of what the program wrote."""

    def __init__(self, binary, folder, env, cols=80, rows=30, args=("--terminal",), stderr=None, uid=None,
                 answers=((DEVICE_ATTRIBUTES_QUERY, DEVICE_ATTRIBUTES_ANSWER),)):
        """`stderr`: a descriptor for the program's standard error instead of the terminal;
        `uid`: the user (and group of the same number) it runs as, for a root that tests permissions;
        `answers`: (question, answer) pairs, each question answered as it comes, in order."""
        self.answers = tuple(answers)
        self.master, slave = os.openpty()
        self.slave_name = os.ttyname(slave)
        self._set_size(cols, rows)
        self.modes_before = termios.tcgetattr(slave)
        self.out = b""
        self._scanned = 0  # self.out is searched for queries up to here
        self.answered = 0  # how much the program had written when the last answer went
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
        """Answers the questions as the scripted terminal does (by default only the device
        attributes, as a plain VT100-like terminal), so the probe ends at once."""
        longest = max(len(q) for q, _ in self.answers)
        while True:
            found = [(self.out.find(q, self._scanned), q, a) for q, a in self.answers]
            found = [f for f in found if f[0] >= 0]
            if not found:
                self._scanned = max(self._scanned, len(self.out) - longest + 1)
                return
            at, question, answer = min(found, key=lambda f: f[0])
            self._scanned = at + len(question)
            os.write(self.master, answer)
            self.answered = len(self.out)

    def read_until(self, text):
        """The time `text` came in what the program writes from now on."""
        start = len(self.out)

        def came():
            when = self._read(POLL)
            return (when or time.monotonic()) if text in self.out[max(0, start - len(text)):] else None

        return wait_until("%r from the program" % text, came, self)

    def seen(self):
        """The end of what the program wrote, for a wait's message at its cap."""
        return repr(self.out[-600:])

    def idle(self):
        """The program has read what it was sent, written all it had to, and waits for more."""
        self._drain()
        return waits_for_input(self.pid, self.master)

    def wait_idle(self, what):
        """Until the program waits for input with everything sent read and everything written taken:
        what it does for the last input is done (a screen drawn, a paste handled)."""
        wait_until(what, self.idle, self)

    def count_until_quiet(self, quiet=0.3, timeout=CAP, with_time=False):
        """For the benchmarks' byte counts: bytes written until nothing more comes for `quiet` seconds."""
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
        self.read_until(report()[4].encode())
        self.wait_idle("the program at the picture report")
        self.send(b"\r")
        # Keys that come while the picture is drawn do not end its hold: wait for it.
        self.read_until(b"\x1b[?1049h")
        # The picture comes after the answers to the questions asked there; the program waits for
        # those answers too, and a key typed then would be typed ahead of the hold.
        wait_until("the picture drawn", lambda: self.idle() and len(self.out) > self.answered, self)
        self.send(b"\r")
        self.read_until(menu_prompt()[:-1].encode())
        self.wait_idle("the menu drawn")

    def leave_from_menu(self):
        """At the menu: 4 and Enter, and a key once the program waits in the farewell's hold, which it
        ends. The key goes after the quotation has come and the program waits again, since a key read
        before the hold began is typed ahead and does not end it; a key after the end reaches nobody."""
        mark = len(self.out)
        self.send(b"4\r")
        words = [q["shown"].split()[0].encode() for q in catalogue()["farewell"]["quotations"]]

        def in_hold():
            if self._reap():
                return True
            self._drain()
            return any(w in self.out[mark:] for w in words) and self.idle()

        wait_until("the farewell drawn", in_hold, self)
        if not self._reap():
            self.send(b"x")

    def send_flood(self, data):
        """Writes a paste of any size, reading what the program writes meanwhile so that
        neither side blocks; the pseudo-terminal holds what the program has not read."""
        view = memoryview(data)
        flags = fcntl.fcntl(self.master, fcntl.F_GETFL)
        fcntl.fcntl(self.master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        try:
            # The cap is for a program that takes nothing more, however long the paste.
            deadline = time.monotonic() + CAP
            while view:
                if time.monotonic() > deadline:
                    raise Failure("the program took nothing of the paste for %g s, with %d bytes left" % (CAP, len(view)))
                readable, writable, _ = select.select([self.master], [self.master], [], POLL)
                if readable:
                    self._read(0)
                if writable:
                    try:
                        view = view[os.write(self.master, view[:1 << 16]):]
                        deadline = time.monotonic() + CAP
                    except BlockingIOError:
                        pass
        finally:
            fcntl.fcntl(self.master, fcntl.F_SETFL, flags)

    def modes(self):
        """The terminal's modes as the program left them, read from our end."""
        return termios.tcgetattr(self.master)

    def wait_exit(self):
        """The wait status once the program has ended by itself."""
        def ended():
            if self._reap():
                return True
            self._drain()
            return False

        wait_until("the program's end", ended, self)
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
