"""Runs the built program in a real window on its own Xvfb, drives it with xdotool
and reads what the window shows (xwd, converted by ImageMagick).

Each test gets a temporary folder holding the picture, the program's output and
a PNG of every screen it looked at; the folder is kept when the test fails."""

import gzip
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

from x11_wire import X11Client

TEST_SECONDS = 200  # a hang guard for the whole test, not a measurement
FONT16 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"

# Pixel size and cell size of the three modes.
STARTUP = (640, 400, 8, 16)
VGA16 = (640, 480, 8, 16)
VGA256 = (320, 200, 8, 8)

_STANDARD6 = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
              (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21),
              (63, 63, 63)]
BLACK = (0, 0, 0)


def expand6(c):
    return (c << 2) | (c >> 4)


def colour(index):
    """A standard colour as the window shows it."""
    return tuple(expand6(c) for c in _STANDARD6[index])


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])


def parse_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, depth; a comment runs to the line's end
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    check(fields[0] == b"P6" and fields[3] == b"255", "ImageMagick gave no 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return Image(width, height, data[pos + 1:pos + 1 + width * height * 3])


def read_png(path):
    """Decodes an 8-bit RGB, non-interlaced PNG such as the window's snapshot."""
    data = open(path, "rb").read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            check(depth == 8 and ctype == 2 and interlace == 0, "snapshot is not 8-bit RGB")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, out, prev = zlib.decompress(idat), width * 3, bytearray(), bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out += line
        prev = line
    return Image(width, height, bytes(out))


class Font:
    """The 8x16 console font the program embeds, found through its Unicode table."""

    def __init__(self, path=FONT16):
        data = gzip.open(path).read()
        check(data[:2] == b"\x36\x04", "not a PSF1 font")
        mode, self.height = data[2], data[3]
        count = 512 if mode & 1 else 256
        self._glyphs = [data[4 + i * self.height:4 + (i + 1) * self.height] for i in range(count)]
        self._index = {}
        pos, glyph = 4 + count * self.height, 0
        while glyph < count and pos + 1 < len(data):
            value = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            if value == 0xFFFF:
                glyph += 1
            elif value == 0xFFFE:  # sequences follow until the glyph's end
                while struct.unpack_from("<H", data, pos)[0] != 0xFFFF:
                    pos += 2
            else:
                self._index.setdefault(chr(value), glyph)

    def rows(self, char):
        return self._glyphs[self._index[char]]


_font = None


def font():
    global _font
    if _font is None:
        _font = Font()
    return _font


def screen_viewport(img):
    """Where the window shows the emulated screen: 4:3, centred."""
    if img.width * 3 >= img.height * 4:
        width, height = img.height * 4 // 3, img.height
    else:
        width, height = img.width, img.width * 3 // 4
    return (img.width - width) // 2, (img.height - height) // 2, width, height


def to_window(nx, ny, mode, viewport):
    """The window pixel at the centre of native pixel (nx, ny)."""
    vx, vy, vw, vh = viewport
    return vx + int((nx + 0.5) * vw / mode[0]), vy + int((ny + 0.5) * vh / mode[1])


def text_mismatches(img, mode, row, col, text, fg, viewport=None):
    """How many sampled pixels of text at row, col differ from its glyphs in fg on black."""
    viewport = viewport or (0, 0, img.width, img.height)
    wrong = 0
    for i, char in enumerate(text):
        rows = font().rows(char)
        for gy in range(mode[3]):
            for gx in range(8):
                nx, ny = (col - 1 + i) * 8 + gx, (row - 1) * mode[3] + gy
                expected = fg if rows[gy] & (0x80 >> gx) else BLACK
                if img.pixel(*to_window(nx, ny, mode, viewport)) != expected:
                    wrong += 1
    return wrong


def shows_text(img, mode, row, col, text, fg, viewport=None):
    return text_mismatches(img, mode, row, col, text, fg, viewport) == 0


def write_bmp(path, width, height, palette, pixel):
    """An 8-bit Windows bitmap; palette holds 256 (r, g, b) bytes, pixel(x, y) the index (top row 0)."""
    stride = (width + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        rows += bytes(pixel(x, y) for x in range(width)) + b"\0" * (stride - width)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = b"BM" + struct.pack("<IHHI", 14 + 40 + 1024 + len(rows), 0, 0, 1078)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + table + rows)


def _listens_on(pid, number):
    """Whether process pid holds the listening socket of display number (Linux)."""
    try:
        ours = {os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")}
        lines = open("/proc/net/unix").read().splitlines()[1:]
    except OSError:
        return False
    paths = (f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}")
    return any(f"socket:[{f[6]}]" in ours for f in (line.split() for line in lines) if len(f) > 7 and f[7] in paths)


class Session:
    def __init__(self, program, name):
        self.program_path = os.path.abspath(program)
        self.dir = tempfile.mkdtemp(prefix=f"kukka-window-{name}-")
        self.work = os.path.join(self.dir, "run")
        os.mkdir(self.work)
        self.shots = 0
        self.xvfb = self.program = None
        self.wid = None
        self.last = None
        self.images = []  # every screen a wait_for saw

    # --- processes ----------------------------------------------------------
    def start_display(self):
        # Servers started at the same moment elsewhere can contend for a number: the
        # loser tells it and ends. The display is ours once our server listens on it.
        for _ in range(5):
            if self._start_xvfb():
                break
            self._end(self.xvfb)
        else:
            raise TestFailure("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        self.env["DISPLAY"] = self.display
        # Finnish letters typed as they are, not folded by the "us" layout.
        self.run(["setxkbmap", "fi"])

    def _start_xvfb(self):
        reader, writer = os.pipe()
        log = open(os.path.join(self.dir, "xvfb.log"), "a")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"],
            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(writer)
        ready, _, _ = select.select([reader], [], [], 20)
        number = os.read(reader, 32).decode().strip() if ready else ""
        os.close(reader)
        if not number.isdigit():
            return False
        self.display = ":" + number
        deadline = time.monotonic() + 10
        while self.xvfb.poll() is None and time.monotonic() < deadline:
            if _listens_on(self.xvfb.pid, number):
                return True
            time.sleep(0.05)
        return False

    def run(self, argv, timeout=20):
        return subprocess.run(argv, env=self.env, timeout=timeout, check=True, capture_output=True).stdout

    def start_program(self, *args, env=None):
        self.out_path = os.path.join(self.dir, "stdout.txt")
        self.program = subprocess.Popen([self.program_path, "--window", *args], cwd=self.work,
                                        env=dict(self.env, **(env or {})),
                                        stdin=subprocess.DEVNULL, stdout=open(self.out_path, "wb"),
                                        stderr=open(os.path.join(self.dir, "stderr.txt"), "wb"))
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            check(self.program.poll() is None, f"the program ended at start ({self.program.returncode})")
            found = subprocess.run(["xdotool", "search", "--name", "^Kukkaviisari"], env=self.env,
                                   capture_output=True, timeout=20).stdout.split()
            if found:
                self.wid = int(found[0])
                # No window manager: windowactivate fails, windowfocus works.
                self.run(["xdotool", "windowfocus", "--sync", str(self.wid)])
                return
            time.sleep(0.1)
        raise TestFailure("no window titled Kukkaviisari appeared")

    def stdout_text(self):
        return open(self.out_path, "rb").read().decode("utf-8")

    def wait_exit(self, what, timeout=30):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.capture("still-running")
            raise TestFailure(f"the program did not end: {what}")

    @staticmethod
    def _end(proc):
        if proc and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def finish(self, ok):
        self._end(self.program)
        self._end(self.xvfb)
        if ok:
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            print(f"kept for a look: {self.dir}", file=sys.stderr)

    # --- keys ---------------------------------------------------------------
    def key(self, *names):
        self.run(["xdotool", "key", *names])

    def hold(self, key, what, predicate):
        """Holds key down until the window shows what its repeat should bring."""
        self.run(["xdotool", "keydown", key])
        try:
            return self.wait_for(what, predicate)
        finally:
            self.run(["xdotool", "keyup", key])

    def type(self, text):
        # The default delay: a shorter one loses characters.
        self.run(["xdotool", "type", text])

    def x11(self):
        return X11Client(self.display)

    def title(self):
        return self.run(["xdotool", "getwindowname", str(self.wid)]).decode("utf-8").strip()

    def resize(self, width, height):
        # All of it on the screen, or xwd captures only the part there.
        self.run(["xdotool", "windowmove", "--sync", str(self.wid), "0", "0"])
        self.run(["xdotool", "windowsize", "--sync", str(self.wid), str(width), str(height)])

    # --- screens ------------------------------------------------------------
    def capture(self, label=None):
        xwd = self.run(["xwd", "-id", str(self.wid), "-silent"])
        img = parse_ppm(subprocess.run(["convert", "xwd:-", "ppm:-"], input=xwd, capture_output=True,
                                       timeout=20, check=True).stdout)
        self.last = (xwd, img)
        if label:
            self.save(label)
        return img

    def save(self, label):
        if not self.last:
            return
        self.shots += 1
        path = os.path.join(self.dir, f"{self.shots:02d}-{label}.png")
        subprocess.run(["convert", "xwd:-", path], input=self.last[0], timeout=20)

    def wait_for(self, what, predicate, timeout=20):
        """Captures until predicate(image) holds; the image of the moment it held is kept."""
        deadline = time.monotonic() + timeout
        while True:
            if self.program and self.program.poll() is not None:
                self.save("ended-" + what.replace(" ", "-"))
                raise TestFailure(f"the program ended ({self.program.returncode}) waiting for {what}")
            img = self.capture()
            if predicate(img):
                self.save(what.replace(" ", "-"))
                self.images.append(img)
                return img
            if time.monotonic() > deadline:
                self.save("missing-" + what.replace(" ", "-"))
                raise TestFailure(f"never saw {what}")
            time.sleep(0.1)


def main(name, body):
    """Runs body(session) with the program path from the command line."""
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} path/to/kukkaviisari [--keep]")
    keep = "--keep" in sys.argv[2:]  # keeps the screens of a passing run too

    def out_of_time(signum, frame):
        raise TestFailure("the test ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TEST_SECONDS)
    session = Session(sys.argv[1], name)
    ok = False
    try:
        session.start_display()
        body(session)
        ok = True
    except Exception as e:  # every failure, the harness's own included, keeps the evidence
        print(f"FAIL {name}: {e}", file=sys.stderr)
        traceback.print_exc()
    finally:
        signal.alarm(0)
        session.finish(ok and not keep)
    sys.exit(0 if ok else 1)
