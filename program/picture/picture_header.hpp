// The picture file's header fields and the check of its first bytes: pure, no console, no file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kukka {

// The few header fields the display needs; the two-byte fields are signed 16-bit values.
struct PictureHeader {
    std::int32_t fileSize = 0, dataOffset = 0, width = 0, height = 0;
    std::uint8_t depth = 0;
};

// Why a picture file is refused.
enum class PictureFault {
    Missing,        // no file, or an empty one
    NotBitmap,      // the first two bytes are not "BM"
    Not256Colours,  // the depth is not 8 bits per pixel
};

// The file's first bytes, 0 past its end: everything the check reads.
using PictureHeaderBytes = std::array<std::uint8_t, 30>;

struct PictureHeaderCheck {
    PictureHeader header;               // the fields read before a fault, 0 after it
    std::optional<PictureFault> fault;  // none: a picture the display can show
};

PictureHeaderCheck checkPictureHeader(std::int32_t fileLength, const PictureHeaderBytes& bytes);

}  // namespace kukka
