"""The window's own keys and size: a letterboxed menu after a resize, copy and
paste through the clipboard, full-screen toggles and the snapshot that never
reach the program, and the close button."""

import os
import re

from support import window as h
from support.images import read_png
from support.catalogue import catalogue, frontend_text, menu_rows
from support.wait import wait_until
from support.window_screens import letterbox_faults, reach_menu, shows_menu

INFO_FIRST_LINE = catalogue()["info"]["lines"][0]["shown"]
MENU_TEXT = [menu_rows().get(row, "") for row in range(1, 24)]


def shows_info(img):
    return h.shows_text(img, h.VGA16, 1, 1, INFO_FIRST_LINE, h.colour(9), h.screen_viewport(img))


def body(s):
    reach_menu(s)

    # A wide window: the screen in the middle at 4:3, black either side.
    s.resize(1000, 500)
    viewport = (167, 0, 666, 500)
    wait_until("letterboxed menu", s.showing(lambda img: (img.width, img.height) == (1000, 500)
                                             and not letterbox_faults(img, viewport)), s)
    s.resize(640, 480)
    wait_until("menu at 640x480", s.showing(lambda img: (img.width, img.height) == (640, 480) and shows_menu(img)), s)

    with s.x11() as x:
        s.key("ctrl+shift+c")
        wait_until("the copy noted in the title", lambda: frontend_text("screenTextCopied") in s.title(), s)
        text = x.clipboard_text()
        lines = text.split("\n")
        h.check(lines[:23] == MENU_TEXT, f"clipboard rows 1-23: {lines[:23]!r}")
        h.check(len(lines) == 29 and lines[28] == "" and re.fullmatch(" {64}\\S.{14}\\S", lines[27]),
                f"clipboard should end with the notice of row 28: {lines[23:]!r}")

        stop = x.own_clipboard("ä€Ö1")
        try:
            s.key("ctrl+shift+v")
            wait_until("pasted text", s.showing(lambda img: h.shows_text(img, h.VGA16, 23, 18, "äÖ1", h.colour(10))), s)
        finally:
            stop()
    for _ in range(3):
        s.key("BackSpace")
    s.type("2")
    s.key("Return")
    wait_until("information screen", s.showing(shows_info), s)

    # Any key ends this screen's wait; none of these may reach it. There is no
    # window manager: the test does its part of going full screen.
    with s.x11() as x:
        x.watch_root()
        for keys, action in (("alt+Return", 1), ("alt+Return", 0), ("F11", 1), ("F11", 0)):
            s.key(keys)
            request = x.next_wm_state_request("_NET_WM_STATE_FULLSCREEN")
            h.check(request == (s.wid, action), f"{keys} should {'enter' if action else 'leave'} full screen: {request}")
            size = (1024, 768) if action else (640, 480)
            x.act_on_wm_state(s.wid, action, (0, 0) + size)
            wait_until(f"information screen at {size[0]}x{size[1]}",
                       s.showing(lambda img: (img.width, img.height) == size and shows_info(img)), s)
    s.key("ctrl+shift+c")
    s.key("ctrl+F5")
    wait_until("a snapshot file", lambda: any(n.endswith(".png") for n in os.listdir(s.work)),
               lambda: "the folder holds %s" % sorted(os.listdir(s.work)))
    shot = wait_until("information screen after the window keys", s.showing(shows_info), s)

    names = sorted(os.listdir(s.work))
    h.check(len(names) == 2 and names[0] == "HIPPI.BMP", f"files in the folder: {names}")
    name = names[1]
    h.check(re.fullmatch(r"kukkaviisari-\d{8}-\d{6}\.png", name), f"snapshot named {name}")
    wait_until("the snapshot finished", lambda: os.path.getsize(os.path.join(s.work, name)) > 0,
               lambda: "%s of %d bytes" % (name, os.path.getsize(os.path.join(s.work, name))))
    wait_until("the snapshot noted in the title", lambda: name in s.title(), s)
    snap = read_png(os.path.join(s.work, name))
    h.check((snap.width, snap.height) == (640, 480), f"snapshot is {snap.width}x{snap.height}")
    h.check(snap.rgb == shot.rgb, "the snapshot differs from the window")

    # A lone Ctrl is a key press: it ends this wait, which has no time limit.
    s.key("ctrl")
    wait_until("menu after the information screen", s.showing(shows_menu), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")


h.main("window_keys", body)
