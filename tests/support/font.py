"""The 8x16 console font the program embeds, read the way the program reads it: through its Unicode table."""

import gzip
import struct

from support.check import check

FONT16 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"


class Font:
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
