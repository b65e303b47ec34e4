"""A picture-file message with no terminal on standard output: it goes to standard
output and stays in the window until a key or the close button ends the program."""

import os
from support.catalogue import catalogue
from support.wait import wait_until

from support import window as h
PICTURE = catalogue()["picture"]
CASES = [
    # (what the folder holds as HIPPI.BMP, the message, how the user ends it)
    (None, PICTURE["notFound"], "key"),
    (b"MB" + bytes(100), PICTURE["notBitmap"], "close"),
    (b"BM", PICTURE["not256Colours"], "key"),
]


def run_case(s, content, message, ending):
    picture = os.path.join(s.work, "HIPPI.BMP")
    if os.path.exists(picture):
        os.remove(picture)
    if content is not None:
        with open(picture, "wb") as f:
            f.write(content)
    s.start_program()
    wait_until(f"message {message}", s.showing(lambda img: h.shows_text(img, h.STARTUP, 1, 1, message, h.colour(7))), s)
    h.check(s.stdout_text() == message + "\n", f"standard output was {s.stdout_text()!r}")
    again = s.capture()
    h.check(s.program.poll() is None and h.shows_text(again, h.STARTUP, 1, 1, message, h.colour(7)),
            "the window did not stay for the message")
    if ending == "key":
        s.key("space")
    else:
        with s.x11() as x:
            x.press_close_button(s.wid)
    h.check(s.wait_exit(f"after the message and a {ending}") == 0, "exit code not 0")
    if content is None:
        h.check(not os.path.exists(picture), "a HIPPI.BMP was left behind")


def body(s):
    for case in CASES:
        run_case(s, *case)


h.main("picture_message", body)
