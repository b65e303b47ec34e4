"""The window is sent only what changed: a blink of the input cursor is the
cursor's rectangle, a typed key its cell and the cursor beside it; resized, the
whole window comes again."""


from support import window as h
from support.window_screens import reach_menu, shows_menu
from support.wait import wait_until

# At 640x480 the underline of the cell after the prompt (row 23, column 18).
CURSOR = (136, 22 * 16 + 13, 8, 2)


def cursor_shown(img):
    return all(img.pixel(x, y) == h.colour(10) for x in range(136, 144) for y in (365, 366))


def inside(rect, area):
    x, y, w, ht = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + ht <= ay + ah


def body(s):
    reach_menu(s)
    wait_until("cursor on", s.showing(cursor_shown), s)
    with s.x11() as x:
        x.watch_damage(s.wid)
        blinks = [x.drawn() for _ in range(4)]
        h.check(blinks == [CURSOR] * 4, f"cursor blinks drew {blinks}, not only the cursor {CURSOR}")

        s.type("1")
        wait_until("typed 1", s.showing(lambda img: h.shows_text(img, h.VGA16, 23, 18, "1", h.colour(10))), s)
        # At most the glyph, the cursor's old place and its new one; then blinks.
        drawn = [x.drawn() for _ in range(3)]
        # The key's cell and the cursor moving on to the next one: cells 18 and 19 of row 23.
        h.check(all(r and inside(r, (136, 352, 16, 16)) for r in drawn),
                f"typing one key drew {drawn}")
        h.check(any(not inside(r, (136, 365, 16, 2)) for r in drawn), f"the key's glyph was not drawn: {drawn}")

        s.resize(900, 600)
        whole = None
        for _ in range(20):
            rect = x.drawn()
            if rect is None or rect == (0, 0, 900, 600):
                whole = rect
                break
        h.check(whole == (0, 0, 900, 600), "the resized window was not drawn whole")
    viewport = (50, 0, 800, 600)
    wait_until("letterboxed menu", s.showing(
        lambda img: (img.width, img.height) == (900, 600) and img.pixel(10, 300) == h.BLACK
        and h.shows_colour(img.pixel(*h.to_window(1, 150, h.VGA16, viewport)), h.colour(7), h.BLACK, h.VGA16, viewport)
        and h.shows_text(img, h.VGA16, 23, 18, "1", h.colour(10), viewport)), s)
    s.key("BackSpace")
    s.resize(640, 480)
    wait_until("menu again", s.showing(lambda img: (img.width, img.height) == (640, 480) and shows_menu(img)
                                       and h.shows_text(img, h.VGA16, 23, 18, " ", h.colour(10))), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")


h.main("partial_frames", body)
