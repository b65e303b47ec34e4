// Runs ImageMagick's convert through the shell and reads back what it wrote.
#include "tests/corpus/imagemagick.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kukka::corpus {

std::string convertProgram() { return KUKKA_CONVERT; }

bool runConvert(const std::string& arguments, const std::string& log) {
    // The program and the log are quoted as single words, while the arguments stay bare for the
    // shell to split, so callers quote their own file names. 2>&1 must follow the redirection to
    // send errors to the log too.
    const std::string command = "'" + convertProgram() + "' " + arguments + " >'" + log + "' 2>&1";
    return std::system(command.c_str()) == 0;
}

std::optional<RgbImage> decodeWithImageMagick(const std::string& file, std::string& why) {
    const std::string log = "decode.log";
    // One run writes both the size and the raw pixels, so the two describe the same decoding.
    if (!runConvert("'" + file + "' -format '%w %h' -write info:decoded-size.txt -depth 8 rgb:decoded.rgb", log)) {
        why = "convert could not decode " + file + ": " + readFileText(log);
        return std::nullopt;
    }
    RgbImage image;
    std::istringstream size(readFileText("decoded-size.txt"));
    size >> image.width >> image.height;
    image.rgb = readFileBytes("decoded.rgb");
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    // A missing output file reads as empty and is caught here too. Three bytes a pixel are
    // required, 12 for a 2x2 picture, which keeps at() within rgb for every pixel inside the
    // picture.
    if (!size || image.width <= 0 || image.height <= 0 || image.rgb.size() != expected) {
        why = "convert's decoding of " + file + " has " + std::to_string(image.rgb.size()) +
              " bytes for a size of '" + readFileText("decoded-size.txt") + "'";
        return std::nullopt;
    }
    return image;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty result, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kukka::corpus
