"""The beep of line input, heard through SDL's disk audio driver: a key beyond
the 255 characters of a line gives a short square-wave tone, and the line goes on."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from support import window as h  # noqa: E402
from support.window_screens import reach_menu, shows_menu  # noqa: E402

RATE = 44100


def tone_faults(samples):
    sounding = [i for i, v in enumerate(samples) if v != 0]
    if not sounding:
        return ["no sound at all"]
    tone = samples[sounding[0]:sounding[-1] + 1]
    faults = []
    levels = set(tone)
    if len(levels) != 2 or sum(levels) != 0:
        faults.append(f"not a square wave: levels {sorted(levels)[:6]}")
    seconds = len(tone) / RATE
    if not 0.05 <= seconds <= 0.5:
        faults.append(f"a tone of {seconds:.3f} s is not a short beep")
    flips = sum(1 for a, b in zip(tone, tone[1:]) if (a > 0) != (b > 0))
    hz = flips / 2 / seconds
    if not 700 <= hz <= 1100:
        faults.append(f"pitch {hz:.0f} Hz")
    return faults


def body(s):
    sound = os.path.join(s.dir, "sound.raw")
    reach_menu(s, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": sound})
    with s.x11() as x:
        stop = x.own_clipboard("1" * 256)
        try:
            s.key("ctrl+shift+v")
            # The 256th character is refused with the beep; 255 stand on the screen.
            s.wait_for("a full line", lambda img: h.shows_text(img, h.VGA16, 26, 1, "1" * 16, h.colour(10)))
        finally:
            stop()
    # The tone is whole once silence follows it in the file.
    deadline, faults = time.monotonic() + 20, ["no sound was written"]
    while faults:
        h.check(time.monotonic() < deadline, f"beep: {faults}")
        time.sleep(0.1)
        if os.path.exists(sound):
            data = open(sound, "rb").read()
            samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
            faults = tone_faults(samples) or (["the tone goes on"] if any(samples[-100:]) else [])
    s.key(*["BackSpace"] * 255, "Return")
    s.wait_for("menu after the long line", shows_menu)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "exit code not 0")


h.main("beep", body)
