// The embedded 8x16 and 8x8 console fonts, indexed by code page 437 byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kukka {

class Font {
public:
    // Parses a PSF1 font (uncompressed bytes); nullopt when malformed or without a Unicode table.
    static std::optional<Font> fromPsf1(std::span<const std::uint8_t> bytes);
    static const Font& vga16();  // 8x16
    static const Font& vga8();   // 8x8

    int height() const { return height_; }
    // Row bits of the glyph for a code page 437 byte, bit 7 leftmost.
    const std::uint8_t* glyph(std::uint8_t cp437) const {
        return rows_.data() + static_cast<std::size_t>(cp437) * static_cast<std::size_t>(height_);
    }
    bool has(std::uint8_t cp437) const { return present_[cp437]; }
    // Takes the glyphs this font lacks from another, scaled to this height.
    void fillFrom(const Font& other);

private:
    int height_ = 0;
    std::vector<std::uint8_t> rows_;  // 256 glyphs
    std::array<bool, 256> present_{};
};

}  // namespace kukka
