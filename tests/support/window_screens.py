"""What the program's screens look like in the window, and the way to its menu,
shared by the window's end-to-end tests."""

import os
import random

from support.images import BLOCK_H, BLOCK_W, block_index, write_block_picture
from support.catalogue import menu_prompt, question_title, report
from support.window import (BLACK, STARTUP, VGA16, VGA256, colour, expand6, screen_viewport, shows_colour, shows_text,
                            to_window)
from support.wait import wait_until

PROMPT = menu_prompt() + " "  # as drawn, with the blank before the input


def test_palette():
    rng = random.Random(7)
    return [(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(256)]


def write_test_picture(folder):
    palette = test_palette()
    write_block_picture(os.path.join(folder, "HIPPI.BMP"), palette)
    return palette


def shown_colour(palette, index):
    """A colour table entry after the 6-bit palette load, as the window shows it."""
    return tuple(expand6(c >> 2) for c in palette[index])


def shows_report(img):
    viewport = screen_viewport(img)
    return all(shows_text(img, STARTUP, row, 1, text, colour(7), viewport) for row, text in enumerate(report(), 1) if text)


def picture_mismatches(img, palette):
    """Block centres and the picture's outer pixels that do not show the file's colours
    where a 4:3 stretch of 320 x 200 over the whole window puts them."""
    wrong = []
    viewport = (0, 0, img.width, img.height)
    for by in range(8):
        for bx in range(16):
            nx, ny = bx * BLOCK_W + BLOCK_W // 2, by * BLOCK_H + BLOCK_H // 2
            expected = shown_colour(palette, block_index(nx, ny))
            if img.pixel(*to_window(nx, ny, VGA256, viewport)) != expected:
                wrong.append((nx, ny))
    # The corners of the window are the corners of the picture: no letterbox.
    for wx, wy, nx, ny in ((0, 0, 0, 0), (img.width - 1, 0, 319, 0), (0, img.height - 1, 0, 199),
                           (img.width - 1, img.height - 1, 319, 199)):
        if img.pixel(wx, wy) != shown_colour(palette, block_index(nx, ny)):
            wrong.append((nx, ny))
    return wrong


FRAME = ([(1, y) for y in range(1, 301)] + [(638, y) for y in range(1, 301)] +
         [(x, 1) for x in range(1, 639)] + [(x, 300) for x in range(1, 639)])
BESIDE_FRAME = [(0, 150), (2, 150), (637, 150), (639, 150), (320, 0), (320, 2), (320, 299), (320, 301)]


def frame_faults(img):
    grey = colour(7)
    faults = [p for p in FRAME if img.pixel(*p) != grey]
    faults += [p for p in BESIDE_FRAME if img.pixel(*p) != BLACK]
    return faults


def not_black_outside(img, viewport):
    """The rows where a pixel outside viewport is not black."""
    vx, vy, vw, vh = viewport
    faults = []
    for y in range(img.height):
        row = img.rgb[y * img.width * 3:(y + 1) * img.width * 3]
        outside = (row,) if not vy <= y < vy + vh else (row[:vx * 3], row[(vx + vw) * 3:])
        if any(part.strip(b"\0") for part in outside):
            faults.append(("not black outside the screen on row", y))
    return faults


def letterbox_faults(img, viewport):
    """Where the menu in viewport differs: black outside it, the frame and the prompt inside."""
    faults = not_black_outside(img, viewport)
    grey = colour(7)
    for nx, ny in [(1, y) for y in range(1, 301, 7)] + [(638, y) for y in range(1, 301, 7)] + [(x, 300) for x in range(1, 639, 7)]:
        if not shows_colour(img.pixel(*to_window(nx, ny, VGA16, viewport)), grey, BLACK, VGA16, viewport):
            faults.append(("frame", nx, ny))
    if not shows_text(img, VGA16, 23, 1, PROMPT, colour(10), viewport):
        faults.append("prompt")
    return faults


def shows_menu(img):
    """The menu's frame and prompt, wherever the window shows the screen."""
    viewport = screen_viewport(img)
    return (shows_colour(img.pixel(*to_window(1, 150, VGA16, viewport)), colour(7), BLACK, VGA16, viewport)
            and shows_text(img, VGA16, 23, 1, PROMPT, colour(10), viewport))


def shows_question(n):
    return lambda img: shows_text(img, VGA16, 1, 1, question_title(n), colour(10))


def reach_menu(session, env=None, **start):
    """Starts the program on the test picture and goes to the menu; gives the picture's palette."""
    palette = write_test_picture(session.work)
    session.start_program(env=env, **start)
    wait_until("report", session.showing(shows_report), session)
    session.key("Return")
    wait_until("picture", session.showing(lambda img: not picture_mismatches(img, palette)), session)
    session.key("shift")  # a lone Shift ends the hold
    wait_until("menu", session.showing(shows_menu), session)
    return palette
