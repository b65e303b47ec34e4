"""Ending and measuring processes by their own id; every wait bounded."""

import os
import signal
import time

WAIT_LIMIT = 20.0  # seconds any one expected state may take to come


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

    for sig in (signal.SIGTERM, signal.SIGKILL):
        if gone():
            return
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if drain:
                drain()
            if gone():
                return
            time.sleep(0.02)


def end_child(proc):
    """Ends a subprocess.Popen of ours and reaps it."""
    if proc is not None:
        end_process(proc.pid, reap=lambda: proc.poll() is not None)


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
    raise RuntimeError("no VmHWM for process %d" % pid)
