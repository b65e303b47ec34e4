// Reads the PSF1 console fonts through their Unicode tables (never by glyph order).
#include "console/font.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "console/cp437.hpp"

namespace kukka {
namespace fontdata {
// Builds fonts indexed by code page 437 byte from embedded PSF1 data. fromPsf1 maps code points to
// glyph numbers through the font's own table, then copies the rows for each byte and marks it in
// present_. The first call of vga16 or vga8 loads both fonts and fills the gaps of each from the
// other; later calls return the same pair.
extern const std::uint8_t kFont16[];
extern const std::size_t kFont16Size;
extern const std::uint8_t kFont8[];
extern const std::size_t kFont8Size;
}  // namespace fontdata

std::optional<Font> Font::fromPsf1(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) return std::nullopt;
    const std::uint8_t mode = bytes[2];
    const int height = bytes[3];
    const std::size_t glyphCount = (mode & 0x01) ? 512 : 256;
    const bool hasTable = (mode & 0x02) || (mode & 0x04);
    const std::size_t glyphBytes = glyphCount * static_cast<std::size_t>(height);
    // The copy below relies on this size check: 256 glyphs of 16 rows need 4 + 4096 bytes. A table
    // that is cut short is still accepted, and its loops just stop early.
    if (!hasTable || height == 0 || bytes.size() < 4 + glyphBytes) return std::nullopt;

    // Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts sequences we skip.
    std::map<char32_t, std::size_t> glyphOf;
    std::size_t pos = 4 + glyphBytes;
    for (std::size_t g = 0; g < glyphCount && pos + 1 < bytes.size(); ++g) {
        bool inSequence = false;
        while (pos + 1 < bytes.size()) {
            char32_t u = static_cast<char32_t>(bytes[pos] | (bytes[pos + 1] << 8));
            pos += 2;
            if (u == 0xFFFF) break;
            // The flag holds until 0xFFFF ends this glyph's entry. Where two glyphs claim one code
            // point, emplace keeps the first.
            if (u == 0xFFFE) inSequence = true;
            else if (!inSequence) glyphOf.emplace(u, g);
        }
    }

    Font font;
    font.height_ = height;
    font.rows_.assign(256 * static_cast<std::size_t>(height), 0);
    for (int b = 0; b < 256; ++b) {
        char32_t u = kCp437ToUnicode[static_cast<std::size_t>(b)];
        if (b == 0) u = U' ';
        auto it = glyphOf.find(u);
        // A byte without a glyph keeps its zero rows and stays unmarked, which is how fillFrom
        // finds it.
        if (it == glyphOf.end()) continue;
        font.present_[static_cast<std::size_t>(b)] = true;
        const std::uint8_t* src = bytes.data() + 4 + it->second * static_cast<std::size_t>(height);
        std::copy(src, src + height, font.rows_.begin() + b * height);
    }
    return font;
}

namespace {
Font load(const std::uint8_t* psf, std::size_t size) {
    auto font = Font::fromPsf1({psf, size});
    if (!font) throw std::runtime_error("embedded console font is damaged");
    return *font;
}
}  // namespace

// The two Debian fonts each lack a few code page 437 glyphs the other has
// (block elements in 8x16; a handful of symbols in 8x8): fill one from the other.
void Font::fillFrom(const Font& other) {
    for (int b = 0; b < 256; ++b) {
        if (present_[static_cast<std::size_t>(b)] || !other.present_[static_cast<std::size_t>(b)]) continue;
        const std::uint8_t* src = other.glyph(static_cast<std::uint8_t>(b));
        std::uint8_t* dst = rows_.data() + b * height_;
        for (int y = 0; y < height_; ++y) {
            // Halving joins each pair of rows with OR so that a stroke one row thick survives:
            // rows 6 and 7 of 16 become row 3. Doubling repeats each row, and other heights are
            // cut or padded with blank rows.
            if (other.height_ == 2 * height_) dst[y] = static_cast<std::uint8_t>(src[2 * y] | src[2 * y + 1]);
            else if (2 * other.height_ == height_) dst[y] = src[y / 2];
            else dst[y] = y < other.height_ ? src[y] : 0;
        }
        present_[static_cast<std::size_t>(b)] = true;
    }
}

namespace {
struct FontPair {
    Font f16, f8;
    FontPair()
        : f16(load(fontdata::kFont16, fontdata::kFont16Size)), f8(load(fontdata::kFont8, fontdata::kFont8Size)) {
        Font raw16 = f16;
        f16.fillFrom(f8);
        f8.fillFrom(raw16);
    }
};
const FontPair& fonts() {
    // Built on first use; if load throws, the next call tries again.
    static const FontPair pair;
    return pair;
}
}  // namespace

const Font& Font::vga16() { return fonts().f16; }
const Font& Font::vga8() { return fonts().f8; }

}  // namespace kukka
