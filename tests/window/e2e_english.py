"""LANG=en_US.UTF-8: the window speaks English, its title, its notes and the program's words on the
screen, all from the English catalogue; the Finnish notes are not what it shows."""

import os

from support import window as h
from support.catalogue import catalogue
from support.wait import wait_until


def note(texts, what):
    t = texts["frontends"]
    return t["windowNote"].replace("{}", t["windowTitle"], 1).replace("{}", t[what], 1)


def body(s):
    english, finnish = catalogue("en"), catalogue("fi")
    # No picture: the start-up screen's one line stays in the window, standard output being no terminal.
    h.check(not os.path.exists(os.path.join(s.work, "HIPPI.BMP")), "the folder has a picture")
    s.start_program(env={"LANG": "en_US.UTF-8"})
    h.check(s.title() == english["frontends"]["windowTitle"], f"the title is {s.title()!r}")
    message = english["picture"]["notFound"]
    wait_until(f"the English message {message!r}",
               s.showing(lambda img: h.shows_text(img, h.STARTUP, 1, 1, message, h.colour(7))), s)
    h.check(s.stdout_text() == message + "\n", f"standard output was {s.stdout_text()!r}")
    copied = note(english, "screenTextCopied")
    h.check(copied != note(finnish, "screenTextCopied"), "the English and Finnish notes are the same")
    with s.x11() as x:
        s.key("ctrl+shift+c")
        wait_until(f"the English note {copied!r} in the title", lambda: s.title() == copied, s)
        h.check(x.clipboard_text().split("\n")[0] == message, "the clipboard does not hold the English message")
    wait_until("the title back", lambda: s.title() == english["frontends"]["windowTitle"], s)
    s.key("space")
    h.check(s.wait_exit("after the message and a key") == 0, "exit code not 0")


h.main("english", body)
