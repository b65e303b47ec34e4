"""Sharp at any size: at a fractional scale the menu frame's one-pixel vertical
lines are as wide everywhere give or take one window pixel, their edges mixed
with linear filtering; at a whole scale every pixel is exactly today's."""


import os

from support import window as h
from support.images import read_png
from support.wait import wait_until
from support.window_screens import frame_faults, reach_menu, shows_menu

GREY = h.colour(7)
ROWS = range(4, 300, 11)  # native rows down the frame's sides


def line_widths(img, nx):
    """For each sampled row: the window columns at least half as bright as the
    frame's grey around native column nx, and how many of them are mixed."""
    vx, vy, vw, vh = h.screen_viewport(img)
    # The window columns showing nothing but native columns nx - 1 to nx + 1, black either side of the line.
    first = vx + -(-(nx - 1) * vw // 640)
    end = vx + (nx + 2) * vw // 640
    widths, mixed = [], 0
    for ny in ROWS:
        y = vy + int((ny + 0.5) * vh / 480)
        row = [img.pixel(x, y) for x in range(first, end)]
        widths.append(sum(1 for p in row if p[0] * 2 >= GREY[0]))
        mixed += sum(1 for p in row if p not in (GREY, h.BLACK))
    return widths, mixed


def even_frame(img):
    if (img.width, img.height) != (1000, 750):
        return None
    left, mixed_left = line_widths(img, 1)
    right, mixed_right = line_widths(img, 638)
    widths = left + right
    return widths, mixed_left + mixed_right


def body(s):
    reach_menu(s)
    # 640x480 to begin with: a whole scale, nearest exactly.
    wait_until("the exact frame at 640x480", s.showing(lambda img: (img.width, img.height) == (640, 480)
                                                         and shows_menu(img) and not frame_faults(img)), s)

    s.resize(1000, 750)
    img = wait_until("the menu at 1000x750", s.showing(
        lambda img: even_frame(img) is not None and min(even_frame(img)[0]) >= 1), s)
    widths, mixed = even_frame(img)
    h.check(max(widths) - min(widths) <= 1, f"the frame's vertical lines are {widths} window pixels wide")
    h.check(mixed > 0, "no mixed pixel beside the frame's lines: not filtered at a fractional scale")

    # A snapshot taken while the window filters is the frame itself, not what the window shows.
    s.key("ctrl+F5")
    name = wait_until("a snapshot file", lambda: [n for n in os.listdir(s.work) if n.endswith(".png")],
                      lambda: "the folder holds %s" % sorted(os.listdir(s.work)))[0]
    wait_until("the snapshot noted in the title", lambda: name in s.title(), s)

    snap = read_png(os.path.join(s.work, name))
    h.check((snap.width, snap.height) == (640, 480), f"snapshot at 1000x750 is {snap.width}x{snap.height}")

    s.resize(640, 480)
    wait_until("the exact frame at 640x480 again", s.showing(
        lambda img: (img.width, img.height) == (640, 480) and shows_menu(img) and not frame_faults(img)), s)
    # The snapshot has no input cursor: the window equals it while the cursor blinks off.
    wait_until("the window at 640x480 as the snapshot taken at 1000x750", s.showing(
        lambda img: (img.width, img.height) == (640, 480) and img.rgb == snap.rgb), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")


h.main("sharp_scaling", body)
