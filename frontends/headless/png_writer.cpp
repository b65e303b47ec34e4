// Saves a frame as an RGB PNG through libpng.
#include <cstdio>
#include <png.h>
#include <vector>

#include "frontends/headless/headless_host.hpp"

namespace kukka {

// Writes the frame row by row, looking each pixel up in the palette. False means that the file
// could not be opened, libpng reported an error or closing failed.
bool savePng(const Display& screen, const std::string& path) {
    const int w = screen.geometry.width, h = screen.geometry.height;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns nonzero and leads
    // into the cleanup. It is reached only when both structs exist.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One buffer serves all rows, three bytes a pixel: pixel 10 fills bytes 30, 31 and 32.
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb6& c = screen.palette[screen.pixel(x, y)];
            row[static_cast<std::size_t>(x) * 3] = expand6(c.r);
            row[static_cast<std::size_t>(x) * 3 + 1] = expand6(c.g);
            row[static_cast<std::size_t>(x) * 3 + 2] = expand6(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show only here.
    return std::fclose(f) == 0;
}

}  // namespace kukka
