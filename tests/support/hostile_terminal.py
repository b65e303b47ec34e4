"""A hostile terminal at the far end of a pseudo-terminal: it answers the program's questions as a
script says, a byte at a time if need be, and reads slowly or not at all. Shared by the tests and
the benchmarks."""

import fcntl
import os
import select
import struct
import termios
import time

from support.check import Failure
from support.images import write_block_picture, write_bmp
from support.pty import PtyProgram
from support.wait import POLL, wait_until

ENTER_ALTERNATE = b"\x1b[?1049h"
LEAVE_ALTERNATE = b"\x1b[?1049l"
CLEAR = b"\x1b[2J"
SIXEL_START = b"\x1bP0;1;0q"
KITTY_START = b"\x1b_G"

# The program's questions, and what a terminal answers to each.
KITTY_QUERY = b"\x1b_Gi=31,"
CELL_QUERY = b"\x1b[16t"
SIXEL_LIMIT_QUERY = b"\x1b[?2;1;0S"
DA_QUERY = b"\x1b[c"
PLAIN_DA = b"\x1b[?1;2c"        # a VT100: no images
SIXEL_DA = b"\x1b[?63;1;4;22c"  # a VT340-like terminal with sixel


def sixel_terminal(cell_w, cell_h, limit=None):
    answers = {CELL_QUERY: b"\x1b[6;%d;%dt" % (cell_h, cell_w), DA_QUERY: SIXEL_DA}
    if limit:
        answers[SIXEL_LIMIT_QUERY] = b"\x1b[?2;0;%d;%dS" % limit
    return answers


def kitty_terminal(cell_w, cell_h):
    return {KITTY_QUERY: b"\x1b_Gi=31;OK\x1b\\", CELL_QUERY: b"\x1b[6;%d;%dt" % (cell_h, cell_w), DA_QUERY: PLAIN_DA}


class HostileTerminal(PtyProgram):
    """The far end of the program's terminal, scripted: `answers` maps each question to its answer,
    sent `gap` seconds a byte; the terminal reads `rate` bytes a second (None: as fast as it can,
    0: not at all)."""

    def __init__(self, binary, folder, answers, gap=0.0, rate=None, cols=80, rows=30, noisy=False):
        self.scripted = answers
        self.gap = gap
        self.rate = rate
        self._due = []  # (time, byte) of answers on their way
        self._asked = {}  # each question: self.out is searched for it from here
        self._budget = 0.0
        self._budget_at = time.monotonic()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color", "COLORTERM": "truecolor",
               "LANG": "C.UTF-8"}
        picture = os.path.join(folder, "HIPPI.BMP")
        palette = [(i, i // 2, 255 - i) for i in range(256)]
        if noisy:  # a colour of its own in nearly every cell: symbols of some 100 kB, far more than the line holds
            write_bmp(picture, 320, 200, palette, lambda x, y: (x * 131 + y * 71 + (x * y) % 97) & 255)
        else:
            write_block_picture(picture, palette)
        super().__init__(binary, folder, env, cols=cols, rows=rows)

    def _answer_queries(self):
        for query, answer in self.scripted.items():
            while True:
                at = self.out.find(query, self._asked.get(query, 0))
                if at < 0:
                    break
                self._asked[query] = at + len(query)
                start = max([t for t, _ in self._due] + [time.monotonic()])
                for i, b in enumerate(answer):
                    self._due.append((start + (i + 1) * self.gap, bytes([b])))
        self._send_due()

    def _send_due(self):
        now = time.monotonic()
        while self._due and self._due[0][0] <= now:
            os.write(self.master, self._due.pop(0)[1])

    def _read(self, wait):
        self._send_due()
        if self._due:
            wait = min(wait, max(0.0, self._due[0][0] - time.monotonic()))
        if self.rate == 0:
            time.sleep(min(wait, 0.05))
            self._send_due()
            return None
        limit = 1 << 16
        if self.rate is not None:
            now = time.monotonic()
            self._budget = min(self._budget + (now - self._budget_at) * self.rate, self.rate / 10)
            self._budget_at = now
            if self._budget < 1:
                time.sleep(min(wait, (1 - self._budget) / self.rate))
                return None
            limit = int(self._budget)
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return None
        try:
            data = os.read(self.master, limit)
        except OSError:  # EIO: the program closed the terminal
            data = b""
        if not data:
            raise Failure("the program ended; it wrote: %r" % self.out[-400:])
        if self.rate is not None:
            self._budget -= len(data)
        self.out += data
        self._answer_queries()
        return time.monotonic()

    def idle(self):
        """As for any pseudo-terminal, and every answer is out."""
        self._send_due()
        return not self._due and super().idle()

    def holds_unread(self, n):
        """The program sleeps, and the pseudo-terminal holds at least n bytes it has not been given to read."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return False
        waiting = struct.unpack("i", fcntl.ioctl(self.master, termios.FIONREAD, b"\0\0\0\0"))[0]
        return state == "S" and waiting >= n

    def read_all_after_exit(self):
        """Everything still in the terminal once the program is gone, at full speed."""
        self.rate = None
        while True:
            ready, _, _ = select.select([self.master], [], [], 0)
            if not ready:
                return
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not data:
                return
            self.out += data

    def wait_for(self, what, condition):
        """Reads, as this terminal reads, until condition() holds."""
        def read_and_look():
            self._read(POLL)
            return condition()

        wait_until(what, read_and_look, self)

    def exit_status(self, what):
        """The program's wait status once it has ended, reading as this terminal reads."""
        def ended():
            if self._reap():
                return True
            try:
                self._read(POLL)
            except Failure:
                pass
            return False

        wait_until("the program's end: " + what, ended, self)
        self.read_all_after_exit()
        return self.status
