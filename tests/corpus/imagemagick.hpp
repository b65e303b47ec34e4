// ImageMagick's convert as the corpus tests use it: writing bitmaps and decoding them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kukka::corpus {

// The convert found when the build was configured; empty when there is none.
std::string convertProgram();

// Runs convert with `arguments` (shell words) in the current folder, its messages
// going to the file `log`; true when it exited with 0.
bool runConvert(const std::string& arguments, const std::string& log);

// A picture as 8-bit red, green, blue, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::array<std::uint8_t, 3> at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * width + x) * 3);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// ImageMagick's own reading of `file`; nullopt, with the reason in `why`, when it fails.
std::optional<RgbImage> decodeWithImageMagick(const std::string& file, std::string& why);

std::vector<std::uint8_t> readFileBytes(const std::string& path);
std::string readFileText(const std::string& path);

}  // namespace kukka::corpus
