"""Pictures the tests read and write: a window captured with xwd, the window's PNG
snapshots, and 8-bit bitmaps for the program to load."""

import struct
import subprocess
import zlib

from support.check import check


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


def capture_window(env, wid, timeout=20):
    """The window's pixels now, or the whole screen's with wid None: (the xwd dump, its Image)."""
    which = ["-root"] if wid is None else ["-id", str(wid)]
    xwd = subprocess.run(["xwd", *which, "-silent"], env=env, timeout=timeout, check=True,
                         capture_output=True).stdout
    ppm = subprocess.run(["convert", "xwd:-", "ppm:-"], input=xwd, capture_output=True, timeout=timeout,
                         check=True).stdout
    return xwd, parse_ppm(ppm)


def save_xwd_png(xwd, path, timeout=20):
    subprocess.run(["convert", "xwd:-", path], input=xwd, timeout=timeout)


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


# The test picture: 16 x 8 blocks of 20 x 25 pixels, block (bx, by) in colour 16 by + bx.
BLOCK_W, BLOCK_H = 20, 25


def block_index(x, y):
    return 16 * (y // BLOCK_H) + x // BLOCK_W


def write_block_picture(path, palette):
    """A 320 x 200 picture of 65,078 bytes, the blocks in the given palette."""
    write_bmp(path, 320, 200, palette, block_index)
