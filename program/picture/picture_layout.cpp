// Colour table, row length, row order, margins and run-length decoding of the picture.
#include "program/picture/picture_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kukka {
namespace {

// Information-header sizes whose layout we know; any other keeps the table at 54.
bool knownInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

int centred(int screenSize, std::int32_t pictureSize) {
    if (pictureSize >= screenSize) return 0;
    return roundHalfEven((screenSize - static_cast<double>(pictureSize)) / 2.0);
}

}  // namespace

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

PictureLayout computePictureLayout(const PictureHeader& header, const PictureFormat& format) {
    PictureLayout layout;
    if (knownInfoHeaderSize(format.infoHeaderSize)) {
        layout.colourTableOffset = 14 + static_cast<std::int64_t>(format.infoHeaderSize);
        if (format.coloursUsed >= 1 && format.coloursUsed <= 256)
            layout.colourCount = static_cast<int>(format.coloursUsed);
    }
    // Rows are stored padded to whole 32-bit words.
    layout.stride = header.width > 0 ? (static_cast<std::int64_t>(header.width) + 3) / 4 * 4 : 0;
    layout.topDown = header.height < 0;
    layout.rows = std::abs(header.height);
    layout.runLength = format.compression == kRunLength8;
    layout.leftMargin = centred(kFrameWidth, header.width);
    layout.topMargin = centred(kFrameHeight, layout.rows);
    layout.drawnColumns = std::clamp<std::int32_t>(header.width, 0, kFrameWidth);
    layout.drawnRows = std::clamp<std::int32_t>(layout.rows, 0, kFrameHeight);
    return layout;
}

std::int64_t pixelOffset(const PictureHeader& header, const PictureLayout& layout, int x, int y) {
    const std::int64_t storedRow = layout.topDown ? y : static_cast<std::int64_t>(layout.rows) - 1 - y;
    return header.dataOffset + storedRow * layout.stride + x;
}

std::vector<std::uint8_t> decodeRle8(const std::function<std::optional<std::uint8_t>()>& next,
                                     const PictureHeader& header, const PictureLayout& layout) {
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(layout.drawnColumns * layout.drawnRows), 0);
    const std::int64_t width = std::max<std::int32_t>(header.width, 0);
    const std::int64_t rows = layout.rows;
    std::int64_t x = 0;
    std::int64_t storedRow = 0;

    // False when the pixel would fall outside the picture: the stream is broken there.
    // Writers code rows out to their padded length, so pixels past the width are
    // dropped, not taken as the end of the stream.
    auto put = [&](std::uint8_t value) {
        if (storedRow >= rows) return false;
        const std::int64_t y = layout.topDown ? storedRow : rows - 1 - storedRow;
        if (x < width && x < layout.drawnColumns && y < layout.drawnRows)
            shown[static_cast<std::size_t>(y * layout.drawnColumns + x)] = value;
        ++x;
        return true;
    };

    // Rows are only ever left behind; past the last one that can show, nothing later can.
    const std::int64_t rowsThatShow = layout.topDown ? std::min<std::int64_t>(rows, layout.drawnRows) : rows;
    for (;;) {
        if (storedRow >= rowsThatShow) return shown;
        const auto count = next();
        const auto code = next();
        if (!count || !code) return shown;
        if (*count > 0) {
            for (int i = 0; i < *count; ++i)
                if (!put(*code)) return shown;
            continue;
        }
        switch (*code) {
        case 0:  // end of line
            x = 0;
            ++storedRow;
            break;
        case 1:  // end of picture
            return shown;
        case 2: {  // delta: move right and up (towards later stored rows)
            const auto dx = next();
            const auto dy = next();
            if (!dx || !dy) return shown;
            x += *dx;
            storedRow += *dy;
            if (x > width || storedRow >= rows) return shown;
            break;
        }
        default: {  // absolute run, padded to a 16-bit boundary
            for (int i = 0; i < *code; ++i) {
                const auto value = next();
                if (!value || !put(*value)) return shown;
            }
            if (*code % 2 != 0 && !next()) return shown;
            break;
        }
        }
    }
}

}  // namespace kukka
