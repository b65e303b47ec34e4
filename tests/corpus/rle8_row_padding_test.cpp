// Run-length rows coded out to their 4-byte stored length, as ImageMagick writes
// them for widths that are not a multiple of 4: the padding pixels lie past the
// row's end and must be dropped, not end the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/picture/picture_layout.hpp"

namespace kukka::corpus {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct PaddedRowCase {
    std::string name;
    int width, height;
    Bytes stream;
    Bytes shown;  // rows from the top
};

void PrintTo(const PaddedRowCase& c, std::ostream* os) { *os << c.name; }

struct Rle8RowPadding : ::testing::TestWithParam<PaddedRowCase> {};

TEST_P(Rle8RowPadding, IsDroppedAndTheNextRowsStillDecode) {
    const PaddedRowCase& c = GetParam();
    PictureHeader header;
    header.width = c.width;
    header.height = c.height;
    PictureFormat format;
    format.compression = kRunLength8;
    const PictureLayout layout = computePictureLayout(header, format);
    std::size_t at = 0;
    const Bytes shown = decodeRle8([&]() -> std::optional<std::uint8_t> {
        if (at >= c.stream.size()) return std::nullopt;
        return c.stream[at++];
    }, header, layout);
    EXPECT_EQ(shown, c.shown);
}

// Bottom row first; each row is its pixels, then zeros up to 4 bytes, then end of line.
const PaddedRowCase kPaddedRows[] = {
    {"RunIntoThePadding", 2, 2, {2, 7, 2, 0, 0, 0, /**/ 2, 9, 2, 0, 0, 0, /**/ 0, 1}, {9, 9, /**/ 7, 7}},
    {"AbsoluteRunIntoThePadding", 3, 2, {0, 4, 1, 2, 3, 0, 0, 0, /**/ 0, 4, 4, 5, 6, 0, 0, 0, /**/ 0, 1},
     {4, 5, 6, /**/ 1, 2, 3}},
};

std::string caseName(const ::testing::TestParamInfo<PaddedRowCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(ImageMagick, Rle8RowPadding, ::testing::ValuesIn(kPaddedRows), caseName);

}  // namespace
}  // namespace kukka::corpus
