// Makes the desktop icons from the sample picture: the sun with its peace sign, square as
// the screen shows it, in each size of the hicolor theme, as PNG files.
//
// make_icons HIPPI.BMP OUTPUT_FOLDER N... writes OUTPUT_FOLDER/NxN/apps/kukkaviisari.png for each size N.
// Whole-number arithmetic only, so every machine makes the same files.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "console/display.hpp"
#include "frontends/pixels/png_writer.hpp"

namespace {

// The sun's square in picture pixels: a pixel shows 1.2 times as tall as wide,
// so 120 columns by 100 rows is square on the screen.
constexpr int kCropLeft = 100, kCropTop = 50, kCropWidth = 120, kCropHeight = 100;
constexpr int kSamples = 8;  // per side of an icon pixel, averaged

struct Picture {
    int width = 0, height = 0;
    std::array<std::array<int, 3>, 256> colours{};  // 8-bit red, green, blue
    std::vector<std::uint8_t> pixels;                // top row first
};

unsigned readLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + b[at + static_cast<std::size_t>(i)];
    return v;
}

// The plain layout the sample generator writes, and nothing else: a different file is an error.
bool readPicture(const std::string& path, Picture& picture) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || readLe(b, 14, 4) != 40 || readLe(b, 28, 2) != 8 ||
        readLe(b, 30, 4) != 0)
        return false;
    picture.width = static_cast<int>(readLe(b, 18, 4));
    picture.height = static_cast<int>(readLe(b, 22, 4));
    const std::size_t offset = readLe(b, 10, 4);
    const std::size_t stride = (static_cast<std::size_t>(picture.width) + 3) / 4 * 4;
    if (picture.width < kCropLeft + kCropWidth || picture.height < kCropTop + kCropHeight || picture.height > 4096 ||
        picture.width > 4096 || offset < 54 + 1024 || b.size() < offset + stride * static_cast<std::size_t>(picture.height))
        return false;
    for (std::size_t i = 0; i < 256; ++i)
        picture.colours[i] = {b[54 + i * 4 + 2], b[54 + i * 4 + 1], b[54 + i * 4]};
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = offset + stride * static_cast<std::size_t>(picture.height - 1 - y);
        picture.pixels.insert(picture.pixels.end(), b.begin() + static_cast<std::ptrdiff_t>(row),
                              b.begin() + static_cast<std::ptrdiff_t>(row) + picture.width);
    }
    return true;
}

// The picture's colour nearest to an averaged one, so the icon keeps the picture's palette.
std::uint8_t nearestColour(const Picture& picture, const std::array<int, 3>& rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        long d = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const long diff = picture.colours[static_cast<std::size_t>(i)][k] - rgb[k];
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

kukka::Display makeIcon(const Picture& picture, int size) {
    kukka::Display icon;
    icon.geometry.width = size;
    icon.geometry.height = size;
    for (std::size_t i = 0; i < 256; ++i) {
        const auto& c = picture.colours[i];
        icon.palette[i] = {static_cast<std::uint8_t>(c[0] >> 2), static_cast<std::uint8_t>(c[1] >> 2),
                           static_cast<std::uint8_t>(c[2] >> 2)};
    }
    icon.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const int steps = size * kSamples;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::array<int, 3> sum{};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The centre of each sample, in picture pixels.
                    const int px = kCropLeft + (2 * (x * kSamples + sx) + 1) * kCropWidth / (2 * steps);
                    const int py = kCropTop + (2 * (y * kSamples + sy) + 1) * kCropHeight / (2 * steps);
                    const auto& c = picture.colours[picture.pixels[static_cast<std::size_t>(py * picture.width + px)]];
                    for (std::size_t k = 0; k < 3; ++k) sum[k] += c[k];
                }
            for (int& s : sum) s = (s + kSamples * kSamples / 2) / (kSamples * kSamples);
            icon.pixels[static_cast<std::size_t>(y * size + x)] = nearestColour(picture, sum);
        }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons HIPPI.BMP OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    Picture picture;
    if (!readPicture(argv[1], picture)) {
        std::fprintf(stderr, "make_icons: %s is not the plain 8-bit picture expected\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icons: no icon size: %s\n", argv[i]);
            return 2;
        }
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = (folder / "kukkaviisari.png").string();
        if (error || !kukka::pixels::savePng(makeIcon(picture, size), path)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
