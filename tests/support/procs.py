"""Ending, watching and measuring processes by their own id."""

import ctypes
import os
import select
import signal

from support.wait import gone_within

# Syscalls in which a program sits waiting for input (x86-64 and arm64 numbers).
_WAITING_SYSCALLS = {7, 23, 232, 270, 271, 281} if os.uname().machine == "x86_64" else {22, 72, 73}
_PIDFD_GETFD = 438  # the same on every architecture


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


def _asleep_in_wait(pid):
    """How often the main thread has been switched off its processor so far, while it sleeps in
    poll, select or epoll; None while it does anything else."""
    try:
        with open(f"/proc/{pid}/task/{pid}/status") as f:
            switches = sum(int(line.split()[1]) for line in f if "ctxt_switches:" in line)
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()[0]
    except OSError:
        return None
    return switches if state == "S" and call.isdigit() and int(call) in _WAITING_SYSCALLS else None


def _unread(fds):
    """Whether any of fds has something to read. poll rather than FIONREAD: on a pseudo-terminal,
    poll first moves what was just written across to where a read finds it; FIONREAD right after a
    write still says 0."""
    return bool(select.select(fds, [], [], 0)[0])


def waits_for_input(pid, output):
    """Whether the program has done all that its input asked so far and waits for more: its main thread
    sleeps in poll, select or epoll, its standard input holds nothing unread, `output` (the reading end
    of what it writes: a pseudo-terminal's master, a pipe) holds nothing it wrote, and it did not run
    while this was looked at. Asleep in poll alone is no proof: a program waits there for a full
    terminal to take more, too."""
    before = _asleep_in_wait(pid)
    if before is None:
        return False
    try:
        given = os.open(f"/proc/{pid}/fd/0", os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    except OSError:
        return False  # gone
    try:
        if _unread([given, output]):
            return False
    finally:
        os.close(given)
    return _asleep_in_wait(pid) == before


def terminal_master(pid, holders):
    """A descriptor of the master side of the pseudo-terminal that is pid's standard output, duplicated
    from whichever of `holders` (a terminal emulator's processes) has it open, for waits_for_input to
    see what the emulator has not read yet; the caller closes it. None while no holder has it."""
    try:
        index = os.readlink(f"/proc/{pid}/fd/1").rsplit("/", 1)[1]  # /dev/pts/N
    except OSError:
        return None
    for holder in holders:
        try:
            fds = os.listdir(f"/proc/{holder}/fd")
        except OSError:
            continue
        for fd in fds:
            try:
                if not os.readlink(f"/proc/{holder}/fd/{fd}").endswith("ptmx"):
                    continue
                with open(f"/proc/{holder}/fdinfo/{fd}") as f:
                    if ("tty-index:\t%s\n" % index) not in f.read():
                        continue
            except OSError:
                continue
            return _take_descriptor(holder, int(fd))
    return None


def _take_descriptor(pid, fd):
    """A copy of another process's descriptor (pidfd_getfd: a parent's or root's right)."""
    libc = ctypes.CDLL(None, use_errno=True)
    pidfd = os.pidfd_open(pid)
    try:
        copy = libc.syscall(_PIDFD_GETFD, pidfd, fd, 0)
        if copy < 0:
            raise OSError(ctypes.get_errno(), "descriptor %d of process %d: %s" % (fd, pid, os.strerror(ctypes.get_errno())))
        return copy
    finally:
        os.close(pidfd)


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
