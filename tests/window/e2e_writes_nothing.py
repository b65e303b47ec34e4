"""A whole window run under strace -f, with a beep, an empty home folder and no sound
server: the program creates, links, renames or deletes no file anywhere."""

import os
import re
import shutil

from support import window as h
from support.window_screens import reach_menu, shows_menu
from support.wait import wait_until

CALLS = "open,openat,openat2,creat,mkdir,mkdirat,symlink,symlinkat,link,linkat,rename,renameat,renameat2," \
        "unlink,unlinkat,mknod,mknodat,truncate"
WRITING_OPEN = re.compile(r"\bopen(at2?)?\(.*O_(CREAT|TRUNC)")
CHANGING = re.compile(r"\b(creat|mkdir|mkdirat|symlink|symlinkat|link|linkat|rename|renameat|renameat2|unlink|"
                      r"unlinkat|mknod|mknodat|truncate)\(")
SUCCEEDED = re.compile(r"\)\s+=\s+\d+")


def writes(log):
    """The calls in an strace log that changed the file system."""
    found = []
    for line in open(log, encoding="utf-8", errors="replace"):
        if SUCCEEDED.search(line) and (WRITING_OPEN.search(line) or CHANGING.search(line)):
            found.append(line.strip())
    return found


def body(s):
    h.check(shutil.which("strace") is not None, "strace is not installed (scripts/deps installs it)")
    home, runtime = os.path.join(s.dir, "home"), os.path.join(s.dir, "runtime")
    os.mkdir(home)
    os.mkdir(runtime, 0o700)
    log = os.path.join(s.dir, "strace.log")
    env = {"HOME": home, "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": "", "PULSE_SERVER": ""}
    env = {k: v for k, v in env.items() if v}
    reach_menu(s, env=env, wrapper=("strace", "-f", "-qq", "-e", "trace=" + CALLS, "-o", log))
    with s.x11() as x:
        stop = x.own_clipboard("1" * 256)
        try:
            s.key("ctrl+shift+v")  # the 256th character beeps: the sound starts
            wait_until("a full line", s.showing(lambda img: h.shows_text(img, h.VGA16, 26, 1, "1" * 16, h.colour(10))), s)
        finally:
            stop()
    s.key(*["BackSpace"] * 255, "Return")
    wait_until("menu after the long line", s.showing(shows_menu), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "exit code not 0")

    h.check(sum(1 for _ in open(log)) > 10, "strace saw nearly nothing: is it tracing the program?")
    found = writes(log)
    h.check(not found, "the run changed the file system:\n  " + "\n  ".join(found[:20]))
    left = sorted(os.listdir(home)) + sorted(os.listdir(runtime))
    h.check(not left, f"left in the home or runtime folder: {left}")


h.main("writes_nothing", body)
