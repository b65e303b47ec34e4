"""The window started with standard output closed (its descriptor would otherwise go to the X
connection and the report into the X socket), and a snapshot with links planted under every
name it could take: the link's target stays as it was, the snapshot takes the next name."""

import os
import re
import time

from support import window as h
from support.catalogue import frontend_text
from support.wait import wait_until
from support.window_screens import reach_menu


def snapshot_name(t):
    return time.strftime("kukkaviisari-%Y%m%d-%H%M%S.png", time.localtime(t))


def body(s):
    reach_menu(s, stdout_closed=True)

    victim = os.path.join(s.dir, "victim")
    with open(victim, "w") as f:
        f.write("precious")
    now = time.time()
    for t in range(-5, 120):  # every name of the coming two minutes, the first attempt of each second
        os.symlink(victim, os.path.join(s.work, snapshot_name(now + t)))
    s.key("ctrl+F5")
    wait_until("a note of the snapshot in the title",
               lambda: frontend_text("snapshotSaved", "") in s.title() or frontend_text("snapshotFailed") in s.title(), s)
    h.check(open(victim).read() == "precious", "the snapshot was written through a planted link")
    saved = [n for n in os.listdir(s.work) if not os.path.islink(os.path.join(s.work, n)) and n.endswith(".png")]
    h.check(len(saved) == 1 and re.fullmatch(r"kukkaviisari-\d{8}-\d{6}-2\.png", saved[0]),
            f"the snapshot should take the next name beside the link: {saved}")
    h.check(saved[0] in s.title(), f"the title names another file: {s.title()!r}")
    with open(os.path.join(s.work, saved[0]), "rb") as f:
        h.check(f.read(8) == b"\x89PNG\r\n\x1a\n", "the snapshot is no PNG")

    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button, standard output closed") == 0, "exit code not 0")


h.main("hostile_start", body)
