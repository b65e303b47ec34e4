#!/usr/bin/env python3
"""The end-to-end tests' one look at whether a program is done with its input (waits_for_input): a
child asleep in poll is not done while its terminal holds output it wrote or input it was sent,
and is once both are read. The child is a few lines of Python on a pseudo-terminal or a pipe."""
import os
import subprocess
import sys
import tty
import unittest

from support.procs import _asleep_in_wait, terminal_master, waits_for_input
from support.wait import wait_until

CHILD = r"""
import os, select, sys
if sys.argv[1] == "full":
    # Writes until the terminal takes no more, then waits in poll for room and for input at once.
    os.set_blocking(1, False)
    try:
        while True:
            os.write(1, b"x" * 4096)
    except BlockingIOError:
        pass
    waiting = select.poll()
    waiting.register(1, select.POLLOUT)
    waiting.register(0, select.POLLIN)
    waiting.poll()
    os.set_blocking(1, True)
    os.write(1, b"END")
elif sys.argv[1] == "written":
    os.write(1, b"hello")
select.poll().poll()  # nothing more: asleep in poll for good
"""


class Child:
    """The child on a pseudo-terminal of ours (or with its output into a pipe), ended by its id."""

    def __init__(self, mode, pipe=False):
        self.master, slave = os.openpty()
        tty.setraw(slave)  # as a full-screen program has it: a key is input at once
        out = slave
        self.pipe = None
        if pipe:
            self.pipe, out = os.pipe()
        self.proc = subprocess.Popen([sys.executable, "-c", CHILD, mode], stdin=slave, stdout=out,
                                     start_new_session=True)
        os.close(slave)
        if pipe:
            os.close(out)

    def read_until(self, fd, text):
        seen = b""
        while text not in seen:
            seen += os.read(fd, 1 << 16)

    def asleep(self):
        wait_until("the child asleep in poll", lambda: _asleep_in_wait(self.proc.pid) is not None)

    def close(self):
        self.proc.kill()
        self.proc.wait()
        os.close(self.master)
        if self.pipe is not None:
            os.close(self.pipe)


class WaitsForInput(unittest.TestCase):
    def test_asleep_in_poll_for_room_is_not_done(self):
        decoy, decoy_slave = os.openpty()  # another pseudo-terminal of ours, found first or not
        child = Child("full")
        try:
            child.asleep()
            master = terminal_master(child.proc.pid, [os.getpid()])
            self.assertIsNotNone(master, "the master of the child's terminal was not found")
            try:
                self.assertFalse(waits_for_input(child.proc.pid, master),
                                 "a full terminal's writer taken for done")
                child.read_until(child.master, b"END")
                wait_until("the child done, its terminal read", lambda: waits_for_input(child.proc.pid, master))
            finally:
                os.close(master)
        finally:
            child.close()
            os.close(decoy)
            os.close(decoy_slave)

    def test_unread_bytes_on_either_side_keep_it_from_done(self):
        # (what the child does, where its output goes, what is left unread, how the test reads it)
        cases = [
            ("quiet", False, "a key sent that it has not read", None),
            ("written", True, "its output in a pipe", b"hello"),
            ("written", False, "its output on the terminal", b"hello"),
        ]
        for mode, pipe, what, written in cases:
            with self.subTest(what):
                child = Child(mode, pipe=pipe)
                try:
                    child.asleep()
                    output = child.pipe if pipe else child.master
                    if written is None:
                        wait_until("the child done", lambda: waits_for_input(child.proc.pid, output))
                        os.write(child.master, b"k")
                        self.assertFalse(waits_for_input(child.proc.pid, output), "done with %s" % what)
                    else:
                        self.assertFalse(waits_for_input(child.proc.pid, output), "done with %s" % what)
                        child.read_until(output, written)
                        wait_until("the child done once read", lambda: waits_for_input(child.proc.pid, output))
                finally:
                    child.close()


if __name__ == "__main__":
    unittest.main()
