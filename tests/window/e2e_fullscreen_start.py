"""--fullscreen asks for the whole screen from the start; given it (there is no
window manager, so the test gives it), the start-up screen fills it at 4:3."""


from support import window as h
from support.catalogue import report
from support.window_screens import shows_report, write_test_picture
from support.wait import wait_until


def body(s):
    write_test_picture(s.work)
    with s.x11() as x:
        x.watch_root()
        s.start_program("--fullscreen")
        request = x.next_wm_state_request("_NET_WM_STATE_FULLSCREEN")
        h.check(request == (s.wid, 1), f"no full-screen request for the window: {request}")
        x.act_on_wm_state(s.wid, 1, (0, 0, 1024, 768))
    wait_until("report full screen", s.showing(lambda img: (img.width, img.height) == (1024, 768) and shows_report(img)), s)
    h.check(s.stdout_text() == "\n".join(report()) + "\n", "standard output differs")
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "exit code not 0")


h.main("fullscreen_start", body)
