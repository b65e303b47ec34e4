"""Under a window manager, on screens of several sizes: F11 takes the whole screen
with the 4:3 screen centred at its largest, black around it, and Alt+Enter gives
the window back at its size; neither key reaches the program. A window the
manager sizes freely, at an odd size, shows the screen letterboxed and sharp."""

from types import SimpleNamespace

from support import window as h
from support.catalogue import catalogue
from support.wait import wait_until
from support.window_screens import letterbox_faults, not_black_outside, reach_menu, shows_menu

INFO_FIRST_LINE = catalogue()["info"]["lines"][0]["shown"]
# A wide screen at a fractional scale (1.6), a wide one at 2.25, a 5:4 one at a whole scale, letterboxed above and below.
DISPLAYS = [(1366, 768), (1920, 1080), (1280, 1024)]
ODD_SIZE = (777, 555)


def info_faults(img, viewport):
    faults = not_black_outside(img, viewport)
    wrong = h.text_mismatches(img, h.VGA16, 1, 1, INFO_FIRST_LINE, h.colour(9), viewport)
    return faults + ([f"{wrong} pixels of the information screen's first line"] if wrong else [])


def on_display(s, width, height):
    s.start_display(f"{width}x{height}x24", window_manager=True)
    reach_menu(s)
    s.type("2")
    s.key("Return")
    wait_until("information screen", s.showing(lambda img: not info_faults(img, h.screen_viewport(img))), s)
    start = s.geometry()  # as large a whole scale as the screen holds

    # Any key ends this screen's wait: the screen staying proves the keys never reached the program.
    s.key("F11")
    s.root_shots = True
    whole = h.screen_viewport(SimpleNamespace(width=width, height=height))
    wait_until(f"the information screen full screen on {width}x{height}, at {whole}", s.showing(
        lambda img: s.geometry() == (width, height) and not info_faults(img, whole)), s)

    s.key("alt+Return")
    s.root_shots = False
    wait_until(f"the window back at {start}", s.showing(
        lambda img: s.geometry() == start and (img.width, img.height) == start
        and not info_faults(img, (0, 0) + start)), s)

    s.key("ctrl")
    wait_until("menu after the information screen", s.showing(shows_menu), s)
    s.resize(*ODD_SIZE)
    odd = h.screen_viewport(SimpleNamespace(width=ODD_SIZE[0], height=ODD_SIZE[1]))
    wait_until(f"the menu at {ODD_SIZE}, at {odd}", s.showing(
        lambda img: (img.width, img.height) == ODD_SIZE and not letterbox_faults(img, odd)), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")
    s.close_display()


def body(s):
    for width, height in DISPLAYS:
        try:
            on_display(s, width, height)
        except h.Failure as e:
            raise h.Failure(f"on a {width}x{height} screen: {e}") from e


h.main("window_manager", body, display=False)
