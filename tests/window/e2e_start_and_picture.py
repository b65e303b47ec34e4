"""The start in a real window: the picture report on the start-up screen and on
standard output, the picture itself during its hold, the menu frame, the blinking
cursor, Finnish letters typed at the menu prompt and held keys repeating."""


from support import window as h
from support.catalogue import report
from support.window_screens import frame_faults, reach_menu, shows_menu
from support.wait import wait_until


def cursor_shown(img):
    """The underline at the prompt's input position, rows 13 and 14 of the cell."""
    return all(img.pixel(x, 22 * 16 + y) == h.colour(10) for x in range(136, 144) for y in (13, 14))


def cursor_hidden(img):
    return all(img.pixel(x, 22 * 16 + y) == h.BLACK for x in range(136, 144) for y in range(16))


def line_empty(img):
    """Nothing typed after the prompt; the cursor cell may show the underline."""
    above_cursor = all(img.pixel(x, 22 * 16 + y) == h.BLACK for x in range(136, 144) for y in range(13))
    return above_cursor and h.shows_text(img, h.VGA16, 23, 19, " " * 20, h.colour(10))


def body(s):
    reach_menu(s)
    h.check(s.stdout_text() == "\n".join(report()) + "\n", f"standard output was {s.stdout_text()!r}")
    # One window size through all three modes, as a monitor keeps its size.
    for shot in s.images:
        h.check((shot.width, shot.height) == (640, 480), f"the window became {shot.width}x{shot.height}")
    wait_until("cursor on", s.showing(cursor_shown), s)
    wait_until("cursor off", s.showing(cursor_hidden), s)
    wait_until("cursor on again", s.showing(cursor_shown), s)

    menu = s.capture("menu-frame")
    faults = frame_faults(menu)
    h.check(not faults, f"menu frame wrong at {faults[:10]}")
    # The picture's palette went with its mode: the menu is in the standard colours.
    h.check(not [p for p in ((320, 250), (5, 5)) if menu.pixel(*p) != h.BLACK], "menu background is not black")

    s.type("äÄöÖ")
    wait_until("typed letters", s.showing(lambda img: h.shows_text(img, h.VGA16, 23, 18, "äÄöÖ", h.colour(10))), s)
    # Held keys repeat in line input.
    s.hold("x", "repeated x", lambda img: h.shows_text(img, h.VGA16, 23, 22, "x" * 8, h.colour(10)))
    s.hold("BackSpace", "all erased by a repeated Backspace", lambda img: line_empty(img) and shows_menu(img))

    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")


h.main("start_and_picture", body)
