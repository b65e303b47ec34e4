// Signature, depth and the signed 16-bit header fields, from the file's first 30 bytes.
#include "program/picture/picture_header.hpp"

namespace kukka {
namespace {

// Low byte at the offset, high byte next, as a signed 16-bit value.
std::int32_t signed16At(const PictureHeaderBytes& bytes, std::size_t offset) {
    const unsigned low = bytes[offset];
    const unsigned high = bytes[offset + 1];
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

PictureHeaderCheck checkPictureHeader(std::int32_t fileLength, const PictureHeaderBytes& bytes) {
    PictureHeaderCheck check;
    if (fileLength == 0) {
        check.fault = PictureFault::Missing;
        return check;
    }
    if (bytes[0] != 'B' || bytes[1] != 'M') {
        check.fault = PictureFault::NotBitmap;
        return check;
    }
    PictureHeader& header = check.header;
    header.fileSize = fileLength;
    header.dataOffset = signed16At(bytes, 10);
    header.width = signed16At(bytes, 18);
    header.height = signed16At(bytes, 22);
    // Only the low byte of the bits-per-pixel field counts.
    header.depth = bytes[28];
    if (header.depth != 8) check.fault = PictureFault::Not256Colours;
    return check;
}

}  // namespace kukka
