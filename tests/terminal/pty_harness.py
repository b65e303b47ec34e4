"""The built program on a pseudo-terminal of the test's own: raw bytes in and out, the terminal's
modes read from outside after the program is gone, its memory read from /proc."""
import fcntl
import os
import struct
import subprocess
import termios
import threading
import time

HANG_GUARD = 30.0  # seconds any one step may take before the test gives up; not a measurement


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


class PtyRun:
    def __init__(self, argv, cwd, env=None, cols=80, rows=30):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.modes_before = termios.tcgetattr(self.slave)
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": cwd, "TERM": "xterm-256color",
                    "COLORTERM": "truecolor", "LANG": "C.UTF-8"}
        full_env.update(env or {})
        slave = self.slave

        def controlling_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(argv, cwd=cwd, env=full_env, stdin=slave, stdout=slave, stderr=slave,
                                     start_new_session=True, preexec_fn=controlling_terminal)
        self.output = bytearray()
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def seen(self):
        with self.lock:
            return bytes(self.output)

    def wait_output(self, needle, start=0, what=None):
        """Waits until needle appears in the output after offset start; returns the offset after it."""
        deadline = time.monotonic() + HANG_GUARD
        while True:
            out = self.seen()
            at = out.find(needle, start)
            if at >= 0:
                return at + len(needle)
            expect(self.proc.poll() is None, "the program ended before %s: %r" % (what or needle, out[-400:]))
            expect(time.monotonic() < deadline, "never saw %s; the last output: %r" % (what or needle, out[-400:]))
            time.sleep(0.02)

    def write(self, data):
        os.write(self.master, data)

    def write_in_background(self, data):
        """Writes a flood without blocking the test; the pseudo-terminal holds what the program has not read."""
        def feed():
            view = memoryview(data)
            while view:
                try:
                    n = os.write(self.master, view[:65536])
                except OSError:
                    return
                view = view[n:]
        writer = threading.Thread(target=feed, daemon=True)
        writer.start()
        return writer

    def peak_memory_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def wait_exit(self, what="the end"):
        try:
            return self.proc.wait(timeout=HANG_GUARD)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end (%s); the last output: %r" % (what, self.seen()[-400:]))

    def modes(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        os.close(self.slave)
        os.close(self.master)
        self.reader.join(timeout=5)


def expect_terminal_given_back(run, what):
    """Modes exactly as found, and the output's last word on the screen and cursor is to give them back."""
    expect(run.modes() == run.modes_before, "%s: the terminal's modes were not given back" % what)
    out = run.seen()
    expect(out.rfind(b"\x1b[?1049l") > out.rfind(b"\x1b[?1049h"), "%s: left on the alternate screen" % what)
    expect(out.rfind(b"\x1b[?25h") > out.rfind(b"\x1b[?25l"), "%s: the cursor left hidden" % what)
