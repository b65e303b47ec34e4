// Opens the picture file, checks signature and depth, and reports size, width and height.
#include "picture/picture_check.hpp"

#include <string_view>

#include "console/cp437.hpp"

namespace kukka {
namespace {

constexpr const char* kPictureName = "HIPPI.BMP";

constexpr std::string_view kNotFound = "Kuvatiedostoa ei löydy."_cp;
constexpr std::string_view kNotBitmap = "Tiedostoa on sorkittu, tai se ei ole BMP."_cp;
constexpr std::string_view kNot256Colours = "Kuva on pakattu. (=ei 256-värinen)"_cp;

constexpr std::string_view kSizeLabel = " Tiedoston koko:"_cp;
constexpr std::string_view kBytes = "tavua"_cp;
constexpr std::string_view kWidthLabel = " Leveys:        "_cp;
constexpr std::string_view kHeightLabel = " Korkeus:       "_cp;
constexpr std::string_view kPixels = "pikseliä"_cp;
constexpr std::string_view kPressEnter = " Paina Enter, niin kuva tulee ruutuusi!"_cp;

[[noreturn]] void fail(Console& console, std::string_view message) {
    console.printLine(message);
    console.endProgram();
}

// Low byte at the position, high byte next, as a signed 16-bit value.
std::int32_t readSigned16(BinaryFile& file, std::int64_t position) {
    const unsigned low = file.readByteAt(position);
    const unsigned high = file.readNextByte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void reportLine(Console& console, std::string_view label, std::int32_t value, std::string_view unit) {
    console.printInline(label);
    console.printNumber(value);
    console.printLine(unit);
}

}  // namespace

OpenPicture checkPictureFile(Console& console) {
    OpenPicture picture;
    picture.name = kPictureName;
    BinaryFile& file = picture.file;

    // A missing name, a directory, a FIFO or a device is never created, deleted or waited on.
    if (file.open(picture.name) != BinaryFile::OpenResult::Ok) fail(console, kNotFound);
    // An empty file may still be on its way into place (a copy, a download): it is left alone.
    if (file.fileLength() == 0) {
        file.close();
        fail(console, kNotFound);
    }

    const std::uint8_t first = file.readNextByte();
    const std::uint8_t second = file.readNextByte();
    if (first != 'B' || second != 'M') {
        file.close();
        fail(console, kNotBitmap);
    }

    PictureHeader& header = picture.header;
    header.fileSize = file.fileLength();
    header.dataOffset = readSigned16(file, 11);
    header.width = readSigned16(file, 19);
    header.height = readSigned16(file, 23);
    // Only the low byte of the bits-per-pixel field counts.
    header.depth = file.readByteAt(29);
    if (header.depth != 8) fail(console, kNot256Colours);

    reportLine(console, kSizeLabel, header.fileSize, kBytes);
    reportLine(console, kWidthLabel, header.width, kPixels);
    reportLine(console, kHeightLabel, header.height, kPixels);
    console.printLine();
    console.printLine(kPressEnter);
    console.waitForEnter();
    return picture;
}

}  // namespace kukka
