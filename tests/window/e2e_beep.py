"""The beep of line input, heard through SDL's disk audio driver: a key beyond
the 255 characters of a line gives a short square-wave tone, and the line goes on."""

import os
import struct

from support import window as h
from support.window_screens import reach_menu, shows_menu
from support.wait import wait_until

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
            wait_until("a full line", s.showing(lambda img: h.shows_text(img, h.VGA16, 26, 1, "1" * 16, h.colour(10))), s)
        finally:
            stop()
    # The tone is whole once silence follows it in the file.
    faults = ["no sound was written"]

    def whole_tone():
        if os.path.exists(sound):
            data = open(sound, "rb").read()
            samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
            faults[:] = tone_faults(samples) or (["the tone goes on"] if any(samples[-100:]) else [])
        return not faults

    wait_until("a whole beep in the sound file", whole_tone, lambda: "the sound's faults: %s" % faults)
    s.key(*["BackSpace"] * 255, "Return")
    wait_until("menu after the long line", s.showing(shows_menu), s)
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit("after the close button") == 0, "exit code not 0")


h.main("beep", body)
