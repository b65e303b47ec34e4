#!/usr/bin/env python3
"""The start-up of the built and of an installed program on a pseudo-terminal, as a table of
cases: no picture, an unreadable one, --picture to a good file, a missing one, a folder, a FIFO.
The terminal shows what it always showed; standard error, apart from it, gets one line that
names the file and its folder and, with an installed sample, how to play with it; nothing is
created, changed or removed.

Usage: startup_e2e.py --build DIR --program PATH CASE"""
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
from collections import namedtuple

from support.cases import run_case_main
from support.check import Failure
from support.pty import PtyProgram
from support.catalogue import catalogue, menu_heading, report

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(SOURCE, "assets", "HIPPI.BMP")
NOBODY = 65534

# picture: what --picture names (None: no option), relative to the folder the program starts in.
# make: what the folder holds before the start. installed: the program of a scratch install.
# on_path: that install's bin folder on PATH. problem: whether the start-up ends with the message.
Case = namedtuple("Case", "picture make installed on_path problem")

CASES = {
    "no_picture": Case(None, {}, False, False, True),
    "no_picture_installed": Case(None, {}, True, False, True),
    "no_picture_installed_on_path": Case(None, {}, True, True, True),
    "unreadable": Case(None, {"HIPPI.BMP": "unreadable"}, True, False, True),
    "picture_good": Case("kuvat/oma kuva.bmp", {"kuvat/oma kuva.bmp": "sample"}, False, False, False),
    "picture_missing": Case("kuvat/ei.bmp", {"kuvat": "folder"}, True, False, True),
    "picture_folder": Case("kuvat", {"kuvat": "folder"}, True, False, True),
    "picture_fifo": Case("putki.bmp", {"putki.bmp": "fifo"}, True, False, True),
}


def expect(condition, message):
    if not condition:
        raise Failure(message)


def make_folder(folder, make):
    for relative, kind in make.items():
        path = os.path.join(folder, relative)
        if kind == "folder":
            os.makedirs(path, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if kind == "fifo":
            os.mkfifo(path)
        else:
            shutil.copyfile(SAMPLE, path)
            if kind == "unreadable":
                os.chmod(path, 0)


def snapshot(folder):
    """Every entry under the folder with its kind, size, mode, time and bytes."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            data = None
            if stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    data = f.read()
            seen[os.path.relpath(path, folder)] = (stat.S_IFMT(st.st_mode), st.st_size, st.st_mode, st.st_mtime_ns, data)
    return seen


def screen_text(out):
    """What the terminal shows as text: the bytes without the escape sequences."""
    text = re.sub(rb"\x1b[P_\]].*?(\x1b\\|\x07)", b"", out, flags=re.S)
    text = re.sub(rb"\x1b\[[0-9;?<=>]*[ -/]*[@-~]", b"", text)
    text = re.sub(rb"\x1b.", b"", text)
    return text.decode("utf-8", "replace")


def install(build, prefix):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    done = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True,
                          env=env, timeout=120)
    expect(done.returncode == 0, "cmake --install failed:\n" + done.stdout + done.stderr)


def run_case(args, scratch, case):
    # Others than its owner may go through the scratch folder: the unreadable case runs as nobody.
    os.chmod(scratch, 0o755)
    folder = os.path.join(scratch, "koti")
    os.mkdir(folder)
    os.chmod(folder, 0o777)
    program, env = args.program, {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"}
    prefix = os.path.join(scratch, "prefix with space")
    if case.installed:
        install(args.build, prefix)
        program = os.path.join(prefix, "bin", "kukkaviisari")
        if case.on_path:
            env["PATH"] = os.path.join(prefix, "bin") + ":" + env["PATH"]
    make_folder(folder, case.make)
    before = snapshot(folder)
    # Root reads any file; the unreadable picture is tried as a user it is closed to.
    uid = NOBODY if os.getuid() == 0 and "unreadable" in case.make.values() else None
    err_path = os.path.join(scratch, "stderr")
    with open(err_path, "wb") as err:
        argv = ["--terminal"] + (["--picture", case.picture] if case.picture else [])
        p = PtyProgram(program, folder, env, args=argv, stderr=err.fileno(), uid=uid)
    try:
        if case.problem:
            status = p.wait_exit()
            expect(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "the end: status %r" % status)
            shown = screen_text(p.out)
            expect(shown == catalogue()["picture"]["notFound"] + "\r\n", "the terminal showed %r" % shown)
        else:
            p.read_until(report()[4].encode())
            shown = screen_text(p.out)
            expect(all(line in shown for line in report() if line), "the report: %r" % shown)
            p.count_until_quiet()
            p.send(b"\r")
            # Enter ends the picture's hold once the picture is up.
            p.count_until_quiet()
            p.send(b"\r")
            p.read_until(menu_heading().encode())
            p.leave_from_menu()
            status = p.wait_exit()
            expect(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "the end: status %r" % status)
    finally:
        p.stop()
    error = open(err_path, encoding="utf-8", errors="replace").read()
    expect(snapshot(folder) == before, "the folder changed: %r -> %r" % (sorted(before), sorted(snapshot(folder))))

    if not case.problem:
        expect(error == "", "standard error after a good picture: %r" % error)
        return
    expect(error.endswith("\n") and error.count("\n") == 1, "not one line on standard error: %r" % error)
    looked_for = os.path.normpath(os.path.join(folder, case.picture or "HIPPI.BMP"))
    name, where = os.path.basename(looked_for), os.path.dirname(looked_for)
    expect(name in error and where in error, "the line names neither %r nor %r: %r" % (name, where, error))
    sample_folder = os.path.join(prefix, "share", "kukkaviisari")
    if not case.installed:
        expect("--picture" not in error and "cd " not in error, "a hint without an installed sample: %r" % error)
        return
    command = "kukkaviisari" if case.on_path else shlex.quote(program)
    played = "cd %s && %s" % (shlex.quote(sample_folder), command)
    picked = "%s --picture %s" % (command, shlex.quote(os.path.join(sample_folder, "HIPPI.BMP")))
    for pasted in (played, picked):
        expect(pasted in error, "the line lacks %r: %r" % (pasted, error))
    version = subprocess.run([program, "--version"], capture_output=True, text=True, timeout=60).stdout.strip()
    path_env = dict(os.environ, PATH=env["PATH"])
    ran = subprocess.run(["sh", "-c", played + " --version && pwd"], cwd=folder, env=path_env, capture_output=True,
                         text=True, timeout=60).stdout.splitlines()
    expect(ran == [version, sample_folder], "pasted, %r gave %r" % (played, ran))
    ran = subprocess.run(["sh", "-c", picked + " --version"], cwd=folder, env=path_env, capture_output=True,
                         text=True, timeout=60).stdout.splitlines()
    expect(ran == [version], "pasted, %r gave %r" % (picked, ran))


def main():
    cases = {name: (lambda c: lambda a, f: run_case(a, f, c))(case) for name, case in CASES.items()}
    return run_case_main(cases, ("build", "program"), needs=(), prefix="kukka-startup-")


if __name__ == "__main__":
    sys.exit(main())
