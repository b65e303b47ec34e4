"""Ending, watching and measuring processes by their own id."""

import os
import signal

from support.wait import gone_within

# Syscalls in which a program sits waiting for input (x86-64 and arm64 numbers).
_WAITING_SYSCALLS = {7, 23, 232, 270, 271, 281} if os.uname().machine == "x86_64" else {22, 72, 73}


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

    def drained_and_gone():
        if drain:
            drain()
        return gone()

    for sig in (signal.SIGTERM, signal.SIGKILL):
        if gone():
            return
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        if gone_within(drained_and_gone, cap=5):
            return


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


def waiting_for_input(pid):
    """Whether the process's main thread sleeps in poll, select or epoll: it has done what the last
    input asked and waits for more (or for a timer of its own)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()[0]
    except OSError:
        return False
    return state == "S" and call.isdigit() and int(call) in _WAITING_SYSCALLS


def all_asleep(pid):
    """Whether every thread of the process sleeps (none runs or waits for the disk)."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return True  # gone
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] != "S":
                    return False
        except OSError:
            pass  # a thread that ended meanwhile
    return True


def descendants(pid):
    """Ids of every process below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def cpu_nanoseconds(pid):
    """Time every thread of pid has run so far (schedstat: nanoseconds, not clock ticks)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total
