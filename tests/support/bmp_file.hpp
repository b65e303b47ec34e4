// The one bitmap writer of the tests and tools: 8-bit files in memory, right or broken on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kukka::testing {

// Index of picture pixel (x, y), y from the top: never 0 or 15, so the
// background and the name's colour stay apart from the picture.
inline std::uint8_t patternPixel(int x, int y) { return static_cast<std::uint8_t>(16 + (x * 7 + y * 13) % 239); }

// Colour table entry i as stored: blue, green, red, reserved.
inline std::array<std::uint8_t, 4> patternColour(int i) {
    return {static_cast<std::uint8_t>(i * 3 + 1), static_cast<std::uint8_t>(i * 5 + 7),
            static_cast<std::uint8_t>(255 - i), 0xEE};
}

// Defaults: 8 x 4 pixels bottom-up, a full colour table, rows padded with 0xAB
// so a reader that shows padding is seen.
struct BmpFile {
    int width = 8;
    int height = 4;                    // negative: rows stored top row first
    std::uint16_t bitsPerPixel = 8;    // the whole field, so its high byte can be set
    std::uint32_t infoHeaderSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    int tableEntries = 256;            // entries written after the information header
    std::function<std::array<std::uint8_t, 4>(int)> colour = patternColour;
    std::function<std::uint8_t(int, int)> pixel = patternPixel;
    std::optional<std::vector<std::uint8_t>> data{};  // written as is instead of rows (run-length streams)
    std::optional<std::int32_t> dataOffset{};         // header field; default: right after the table
    std::size_t trailingBytes = 0;                    // junk after the pixel data
    std::optional<std::size_t> truncateTo{};          // cut the file to this many bytes

    // Stored row length: the width padded to whole 32-bit words.
    std::size_t stride() const { return static_cast<std::size_t>((width + 3) / 4 * 4); }
    std::size_t tableOffset() const { return 14 + (infoHeaderSize > 40 ? infoHeaderSize : 40); }

    std::vector<std::uint8_t> build() const {
        std::vector<std::uint8_t> out;
        auto put16 = [&](std::uint32_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto put32 = [&](std::uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        const std::size_t pixelsAt = tableOffset() + 4 * static_cast<std::size_t>(tableEntries);
        const auto offset = dataOffset ? static_cast<std::uint32_t>(*dataOffset) : static_cast<std::uint32_t>(pixelsAt);
        const int rows = height < 0 ? -height : height;
        out.push_back('B');
        out.push_back('M');
        put32(0);  // the file size, set below
        put32(0);
        put32(offset);
        put32(infoHeaderSize);
        put32(static_cast<std::uint32_t>(width));
        put32(static_cast<std::uint32_t>(height));
        put16(1);
        put16(bitsPerPixel);
        put32(compression);
        put32(static_cast<std::uint32_t>(stride() * static_cast<std::size_t>(rows)));
        put32(2835);
        put32(2835);
        put32(coloursUsed);
        put32(0);
        out.resize(tableOffset(), 0);
        for (int i = 0; i < tableEntries; ++i)
            for (std::uint8_t b : colour(i)) out.push_back(b);
        if (data) {
            out.insert(out.end(), data->begin(), data->end());
        } else {
            for (int r = 0; r < rows; ++r) {
                const int y = height < 0 ? r : rows - 1 - r;
                for (std::size_t x = 0; x < stride(); ++x)
                    out.push_back(x < static_cast<std::size_t>(width) ? pixel(static_cast<int>(x), y) : 0xAB);
            }
        }
        out.insert(out.end(), trailingBytes, 0xCD);
        const auto size = static_cast<std::uint32_t>(out.size());  // before any cut, as a cut-off copy says
        for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(2 + i)] = static_cast<std::uint8_t>(size >> (8 * i));
        if (truncateTo) out.resize(*truncateTo);
        return out;
    }
};

}  // namespace kukka::testing
