// Opens the picture file, refuses what the display cannot show, and reports size, width and height.
#include "program/picture/picture_check.hpp"

#include <algorithm>

#include "console/cp437.hpp"

#include "texts/text_layout.hpp"

namespace kukka {
namespace {

[[noreturn]] void fail(Console& console, std::string_view message) {
    console.printLine(message);
    console.endProgram();
}

std::string_view messageFor(const TextCatalogue& texts, PictureFault fault) {
    const PictureTexts& t = texts.picture;
    switch (fault) {
    case PictureFault::Missing:
        return t.notFound;
    case PictureFault::NotBitmap:
        return t.notBitmap;
    case PictureFault::Not256Colours:
        break;
    }
    return t.not256Colours;
}

void reportLine(Console& console, const PictureTexts& t, const ReportLine& line, std::int32_t value) {
    // Blanks before the label and after it, so the numbers line up.
    std::string field(static_cast<std::size_t>(std::max(0, t.labelCol - 1)), ' ');
    field += line.label;
    if (static_cast<int>(field.size()) < t.numberCol - 1) field.resize(static_cast<std::size_t>(t.numberCol - 1), ' ');
    console.printInline(field);
    console.printNumber(value);
    console.printLine(line.unit);
}

}  // namespace

void reportPicture(Console& console, const TextCatalogue& texts, const PictureHeader& header) {
    const PictureTexts& t = texts.picture;
    reportLine(console, t, t.report[0], header.fileSize);
    reportLine(console, t, t.report[1], header.width);
    reportLine(console, t, t.report[2], header.height);
    console.printLine();
    console.printLine(shownFrom(1, t.pressEnter, console.screen().geometry.cols));
    console.waitForEnter();
}

OpenPicture checkPictureFile(Console& console, const TextCatalogue& texts, PictureRequest& request) {
    console.enterScreen({ScreenKind::Report});
    OpenPicture picture;
    picture.name = shownFileName(request.path);
    BinaryFile& file = picture.file;

    // A missing name, a directory, a FIFO or a device is never created, deleted or waited on.
    const BinaryFile::OpenResult opened = file.open(request.path);
    if (opened != BinaryFile::OpenResult::Ok) {
        request.problem =
            opened == BinaryFile::OpenResult::Missing ? PictureProblem::Missing : PictureProblem::Unreadable;
        fail(console, messageFor(texts, PictureFault::Missing));
    }

    PictureHeaderBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = file.readByteAt(static_cast<std::int64_t>(i) + 1);
    const PictureHeaderCheck check = checkPictureHeader(file.fileLength(), bytes);
    if (check.fault) {
        // An empty file may still be on its way into place (a copy, a download): it is left alone.
        // A picture of another depth stays open; the end of the program closes it.
        if (*check.fault != PictureFault::Not256Colours) file.close();
        request.problem = PictureProblem::Refused;
        fail(console, messageFor(texts, *check.fault));
    }
    picture.header = check.header;
    reportPicture(console, texts, picture.header);
    return picture;
}

OpenPicture checkPictureFile(Console& console, const TextCatalogue& texts) {
    PictureRequest request;
    return checkPictureFile(console, texts, request);
}

std::string shownFileName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
    // A file's name is the user's, in any encoding: what code page 437 cannot show shows as '?'.
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<std::uint8_t> b = unicodeToCp437(detail::decodeUtf8(name, i));
        shown += b ? static_cast<char>(*b) : '?';
    }
    return shown;
}

}  // namespace kukka
