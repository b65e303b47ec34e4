"""With no window manager and nothing acting as one, a full-screen request is never
granted: the X window keeps its size and place, and the program draws for that size,
the whole 4:3 screen letterboxed in it, whether full screen was asked for at the start
or with F11, and after Alt+Enter gives the window back."""

from support import window as h
from support.wait import wait_until
from support.window_screens import letterbox_faults, picture_mismatches, shows_report, write_test_picture

SCREEN = (1366, 768)
# Each case: the program's arguments, then the keys pressed with the request each one sends (1 add, 0 remove).
CASES = [
    ("--fullscreen", ["--fullscreen"], [], 1),
    ("F11 then Alt+Enter", [], [("F11", 1), ("alt+Return", 0)], None),
]


def run_case(s, args, keys, start_request):
    s.start_display(f"{SCREEN[0]}x{SCREEN[1]}x24")
    palette = write_test_picture(s.work)
    with s.x11() as x:
        x.watch_root()
        s.start_program(*args)
        if start_request is not None:
            request = x.next_wm_state_request("_NET_WM_STATE_FULLSCREEN")
            h.check(request == (s.wid, start_request), f"no full-screen request at the start: {request}")
        start = s.geometry()
        wait_until("report in the window", s.showing(shows_report), s)
        for key, action in keys:
            s.key(key)
            request = x.next_wm_state_request("_NET_WM_STATE_FULLSCREEN")
            h.check(request == (s.wid, action), f"{key}: the request was {request}, not {action}")
    h.check(s.geometry() == start, f"the window became {s.geometry()}, not {start}")
    # Frames drawn after the requests: the whole screen in the window's own area.
    s.key("Return")
    wait_until(f"the whole picture in the window at {start}", s.showing(
        lambda img: (img.width, img.height) == start and not picture_mismatches(img, palette)), s)
    s.key("shift")
    wait_until(f"the whole menu letterboxed in the window at {start}", s.showing(
        lambda img: (img.width, img.height) == start and not letterbox_faults(img, h.screen_viewport(img))), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "closing the window did not end with exit code 0")
    s.close_display()


def body(s):
    for name, args, keys, start_request in CASES:
        try:
            run_case(s, args, keys, start_request)
        except h.Failure as e:
            raise h.Failure(f"{name}: {e}") from e


h.main("no_window_manager", body, display=False)
