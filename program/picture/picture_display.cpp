// Loads the picture's colour table into the palette and draws its pixels, centred or clipped.
#include "program/picture/picture_display.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "texts/text_layout.hpp"

namespace kukka {
namespace {

constexpr int kDotStep = 28;
constexpr int kHoldSeconds = 10;
// Bytes of a run-length stream between two looks for a request to end (a mask: every 64 KiB).
constexpr std::int64_t kInterruptCheckBytes = 0xFFFF;

// Bytes 1-based from `position`, little-endian.
std::uint32_t readUnsigned32(BinaryFile& file, std::int64_t position) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | file.readByteAt(position + i);
    return value;
}

std::string inCapitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void poke(Console& console, const PictureLayout& layout, int x, int y, std::uint8_t value) {
    console.pokeVideo((layout.topMargin + y) * kFrameWidth + layout.leftMargin + x, value);
}

// The text rows the drawn part covers, or the top row when nothing is drawn.
void describePicture(Console& console, const TextCatalogue& texts, const PictureHeader& header, const PictureLayout& layout,
                     const std::string& shownName) {
    const int cellHeight = console.screen().geometry.cellHeight;
    const int first = layout.drawnRows > 0 ? layout.topMargin / cellHeight + 1 : 1;
    const int last = layout.drawnRows > 0 ? (layout.topMargin + layout.drawnRows - 1) / cellHeight + 1 : 1;
    const std::string width = std::to_string(header.width);
    const std::string height = std::to_string(std::abs(static_cast<std::int64_t>(header.height)));
    console.describeGraphics(first, last, fillIn(texts.graphics.picture, {shownName, width, height}));
}

}  // namespace

PictureFormat readPictureFormat(BinaryFile& file) {
    PictureFormat format;
    format.infoHeaderSize = readUnsigned32(file, 15);
    format.compression = readUnsigned32(file, 31);
    format.coloursUsed = readUnsigned32(file, 47);
    return format;
}

void loadPicturePalette(Console& console, const TextCatalogue& texts, BinaryFile& file, const PictureLayout& layout) {
    const PictureTexts& t = texts.picture;
    // At the top left, where the mode change leaves the cursor.
    console.printInline(shownFrom(1, t.waiting, console.screen().geometry.cols));
    int threshold = kDotStep;
    for (int i = 0; i < 256; ++i) {
        if (i > threshold) {
            console.printInline(t.progressDot);
            threshold += kDotStep;
        }
        int red = 0, green = 0, blue = 0;
        if (i < layout.colourCount) {
            // Entries are stored blue, green, red, reserved.
            const std::int64_t entry = layout.colourTableOffset + 4 * static_cast<std::int64_t>(i) + 1;
            red = file.readByteAt(entry + 2) / 4;
            green = file.readByteAt(entry + 1) / 4;
            blue = file.readByteAt(entry) / 4;
        }
        console.setPaletteEntry(i, red, green, blue);
    }
}

void drawPicture(Console& console, BinaryFile& file, const PictureHeader& header, const PictureLayout& layout) {
    if (layout.runLength) {
        std::int64_t position = static_cast<std::int64_t>(header.dataOffset) + 1;
        const std::int64_t end = file.fileLength();
        // A stream that would start before the file's first byte has nothing to give.
        auto next = [&]() -> std::optional<std::uint8_t> {
            if (position < 1 || position > end) return std::nullopt;
            // A stream can run to 2 GiB: Ctrl+C or a closed window still ends the program.
            if ((position & kInterruptCheckBytes) == 0) console.endIfAsked();
            return file.readByteAt(position++);
        };
        const std::vector<std::uint8_t> shown = decodeRle8(next, header, layout);
        for (int y = 0; y < layout.drawnRows; ++y)
            for (int x = 0; x < layout.drawnColumns; ++x)
                poke(console, layout, x, y, shown[static_cast<std::size_t>(y * layout.drawnColumns + x)]);
        return;
    }
    for (int y = 0; y < layout.drawnRows; ++y) {
        for (int x = 0; x < layout.drawnColumns; ++x) {
            // Positions before the file's start are never read; they draw colour 0.
            const std::int64_t position = pixelOffset(header, layout, x, y) + 1;
            poke(console, layout, x, y, position >= 1 ? file.readByteAt(position) : std::uint8_t{0});
        }
    }
}

void showPicture(Console& console, const TextCatalogue& texts, const PictureHeader& header, BinaryFile& file,
                 const std::string& name) {
    console.enterScreen({ScreenKind::Picture});
    console.setMode(ScreenMode::Vga256);
    const PictureLayout layout = computePictureLayout(header, readPictureFormat(file));
    loadPicturePalette(console, texts, file, layout);
    console.cls();

    const PlacedText& place = texts.picture.name;
    std::string shownName = fillIn(place.text, {inCapitals(name)});
    // A long name of the user's own keeps to its row.
    const auto cols = static_cast<std::size_t>(console.screen().geometry.cols);
    if (shownName.size() > cols) shownName.resize(cols);
    console.locate(place.row, firstColumn(place, shownName.size(), console.screen().geometry.cols));
    console.printLine(shownName);

    drawPicture(console, file, header, layout);
    file.close();
    describePicture(console, texts, header, layout, inCapitals(name));
    console.sleepSeconds(kHoldSeconds);
}

}  // namespace kukka
