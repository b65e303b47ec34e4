// Saves a frame as an RGB PNG through libpng.
#include "frontends/pixels/png_writer.hpp"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontends/pixels/palette.hpp"

namespace kukka::pixels {

namespace {

// Writes the frame and closes f; false when any of it failed.
bool writePng(const Display& screen, FILE* f) {
    const int w = screen.geometry.width, h = screen.geometry.height;
    // Made before setjmp: libpng's error jump would skip their destructors.
    const PackedPalette rgba = rgbaPalette(screen.palette);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 3], &rgba[screen.pixel(x, y)], 3);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

bool savePng(const Display& screen, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    return f != nullptr && writePng(screen, f);
}

NewPng saveNewPng(const Display& screen, const std::string& path) {
    // O_EXCL fails on any existing name, a dangling link included; O_NOFOLLOW is the second lock.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return errno == EEXIST || errno == ELOOP ? NewPng::NameTaken : NewPng::Failed;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(path.c_str());
        return NewPng::Failed;
    }
    if (writePng(screen, f)) return NewPng::Saved;
    ::unlink(path.c_str());  // our own half-written file, not a picture anyone can use
    return NewPng::Failed;
}

}  // namespace kukka::pixels
