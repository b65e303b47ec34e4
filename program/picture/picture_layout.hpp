// Where a picture's colours and pixels lie in its file and where they land on the
// 320x200 screen: pure functions, no console.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "program/picture/picture_header.hpp"

namespace kukka {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;

// Header fields beyond PictureHeader, read only by the display.
struct PictureFormat {
    std::uint32_t infoHeaderSize = 40;  // bytes 14-17
    std::uint32_t compression = 0;      // bytes 30-33
    std::uint32_t coloursUsed = 0;      // bytes 46-49
};

constexpr std::uint32_t kRunLength8 = 1;

struct PictureLayout {
    std::int64_t colourTableOffset = 54;  // 0-based file offset of entry 0
    int colourCount = 256;                // entries the table holds; the rest load as black
    std::int64_t stride = 0;              // bytes per stored row
    std::int32_t rows = 0;                // |height|
    bool topDown = false;
    bool runLength = false;
    int leftMargin = 0;                   // screen position of picture pixel (0, 0)
    int topMargin = 0;
    int drawnColumns = 0;                 // the part shown, from the picture's top left
    int drawnRows = 0;
};

PictureLayout computePictureLayout(const PictureHeader& header, const PictureFormat& format);

// 0-based file offset of picture pixel (x, y), y counted from the top; may lie
// before the file's start when the data offset is negative.
std::int64_t pixelOffset(const PictureHeader& header, const PictureLayout& layout, int x, int y);

// The shown part of a run-length coded picture, drawnColumns x drawnRows, top row
// first. next() gives the stream's bytes and nullopt where it ends. Decoding stops
// at the end-of-picture code, at the stream's end, at a pixel above the last row
// or a delta that falls outside the picture, and once no later byte can change a
// shown pixel; pixels past the width (row padding) are dropped. Whatever was not
// decoded stays colour 0.
std::vector<std::uint8_t> decodeRle8(const std::function<std::optional<std::uint8_t>()>& next,
                                     const PictureHeader& header, const PictureLayout& layout);

// Nearest whole number, halves to even.
int roundHalfEven(double value);

}  // namespace kukka
