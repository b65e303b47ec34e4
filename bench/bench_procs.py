"""The processes the benchmarks start: the program on a pseudo-terminal of our own and in
tmux; shared helpers for ending processes and reading /proc. Every wait is bounded and
every process is ended by its own id."""

import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time

REPORT_LAST_LINE = " Paina Enter, niin kuva tulee ruutuusi!"
MENU_PROMPT = "Näpäytä numeroa?"
WAIT_LIMIT = 20.0


class BenchError(RuntimeError):
    pass


def cpu_seconds(pid):
    """User plus system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; fields[0] here is field 3.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise BenchError("no VmHWM for process %d" % pid)


def end_process(pid, reap=None, drain=None):
    """SIGTERM, up to five seconds to go, then SIGKILL. `reap` waits for a child of ours
    (returns True once it is gone); `drain` reads its output meanwhile so it never blocks."""
    def gone():
        if reap:
            return reap()
        try:
            os.kill(pid, 0)
            return False
        except ProcessLookupError:
            return True

    if gone():
        return
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if drain:
            drain()
        if gone():
            return
        time.sleep(0.02)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and not gone():
        time.sleep(0.02)


# ------------------------------------------------------------------ our own pseudo-terminal

class PtyProgram:
    """The program with --terminal on a pseudo-terminal whose other end we hold, so every
    byte it writes to the terminal is counted."""

    def __init__(self, binary, folder, env, cols=80, rows=30):
        self.master, slave = os.openpty()
        self._set_size(cols, rows)
        self.out = b""
        self.status = None
        self.started = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                os.close(self.master)
                if slave > 2:
                    os.close(slave)
                os.chdir(folder)
                os.execve(binary, [binary, "--terminal"], env)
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
            raise BenchError("the program ended; it wrote: %r" % self.out[-400:])
        self.out += data
        self._last_chunk = len(data)
        return time.monotonic()

    def read_until(self, text, timeout=WAIT_LIMIT):
        start = len(self.out)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            when = self._read(deadline - time.monotonic())
            if when is not None and text in self.out[max(0, start - len(text)):]:
                return when
        raise BenchError("gave up waiting for %r; the program wrote: %r" % (text, self.out[-400:]))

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
        raise BenchError("the program kept writing for %g s" % timeout)

    def since(self, mark):
        return self.out[mark:]

    def send(self, data):
        os.write(self.master, data)

    def resize(self, cols, rows):
        self._set_size(cols, rows)  # the kernel tells the program with SIGWINCH

    def through_picture_to_menu(self):
        self.read_until(REPORT_LAST_LINE.encode())
        self.count_until_quiet()
        self.send(b"\r")
        # Keys that come while the picture is drawn do not end its hold: wait for it.
        self.read_until(b"\x1b[?1049h")
        self.count_until_quiet()
        mark = len(self.out)
        self.send(b"\r")
        self.count_until_quiet(quiet=0.5)
        if MENU_PROMPT[:-1].encode() not in self.since(mark):
            raise BenchError("no menu prompt after the picture; the program wrote: %r" % self.out[-400:])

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
        except BenchError:
            pass

    def stop(self):
        end_process(self.pid, reap=self._reap, drain=self._drain)
        os.close(self.master)


# ------------------------------------------------------------------ tmux with its own socket

class Tmux:
    """The program as the only command of a detached tmux session of 80x30."""
    _count = 0

    def __init__(self, binary, folder, cols=80, rows=30):
        Tmux._count += 1
        self.socket = "kukka-bench-%d-%d" % (os.getpid(), Tmux._count)
        self.server_pid = None
        self.pid = None
        env = {"COLORTERM": "truecolor", "LANG": "C.UTF-8"}
        cmd = ["new-session", "-d", "-x", str(cols), "-y", str(rows), "-c", folder]
        for k, v in env.items():
            cmd += ["-e", "%s=%s" % (k, v)]
        # Started held, so the size is final before the program looks at it.
        cmd += ["sleep 0.3; exec '%s' --terminal" % binary.replace("'", "'\\''")]
        self._tmux(*cmd, ";", "set-option", "-g", "status", "off", ";", "set-option", "-g", "remain-on-exit", "on")
        self.server_pid = int(self._tmux("display-message", "-p", "#{pid}").strip())
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            pid = int(self._tmux("display-message", "-p", "#{pane_pid}").strip())
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if os.path.basename(f.read().split(b"\0")[0]) == os.path.basename(binary).encode():
                        self.pid = pid
                        break
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                raise BenchError("the program did not start in tmux")
            time.sleep(0.02)

    def _tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=True,
                              capture_output=True, text=True, timeout=WAIT_LIMIT).stdout

    def lines(self):
        return self._tmux("capture-pane", "-p").split("\n")

    def row(self, n):
        return self.lines()[n - 1].rstrip()

    def alternate(self):
        return self._tmux("display-message", "-p", "#{alternate_on}").strip() == "1"

    def keys(self, *keys):
        self._tmux("send-keys", *keys)

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            try:
                if predicate():
                    return
            except (IndexError, subprocess.CalledProcessError):
                pass
            if time.monotonic() > deadline:
                raise BenchError("tmux: gave up waiting for %s; the pane shows:\n%s" % (what, "\n".join(self.lines())))
            time.sleep(0.05)

    def through_picture_to_menu(self):
        self.wait_for(lambda: REPORT_LAST_LINE.rstrip() in [l.rstrip() for l in self.lines()], "the picture report")
        self.keys("Enter")
        self.wait_for(lambda: self.alternate() and self.row(1) != "", "the picture")
        time.sleep(0.3)
        self.keys("Enter")
        self.wait_for(lambda: self.row(23) == MENU_PROMPT, "the menu prompt")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.pid:
            end_process(self.pid)
        if self.server_pid:
            end_process(self.server_pid)
