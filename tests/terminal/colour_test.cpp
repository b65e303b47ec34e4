// The 256-colour fallback, COLORTERM and the SGR colour parameters.
#include <gtest/gtest.h>

#include "frontends/terminal/terminal_colour.hpp"

namespace kukka::term {
namespace {

// The entry a colour goes out as with 256 colours.
int indexedEntry(Rgb8 c) {
    const TermColour sent = termColour(c, ColourDepth::Indexed256);
    EXPECT_TRUE(sent & kIndexedFlag);
    // Removing the flag leaves the bare palette number, which the tests compare.
    return static_cast<int>(sent & ~kIndexedFlag);
}

// Starts at 16 because terminals commonly let the user change the first sixteen entries. The round
// trip can be exact since no two of the other 240 share a colour: the grey ramp runs 8, 18, 28 and
// so on, and misses the cube's levels.
TEST(NearestIndexed, EveryEntryOfTheSetMapsToItself) {
    for (int i = 16; i < 256; ++i) EXPECT_EQ(indexedEntry(indexedColour(i)), i) << "entry " << i;
}

struct NearestCase {
    Rgb8 colour;
    int index;
};

class NearestIndexedOf : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestIndexedOf, StandardColours) {
    EXPECT_EQ(indexedEntry(GetParam().colour), GetParam().index);
}

// The console's colours as 8-bit values: 42 -> 170, 21 -> 85, 63 -> 255.
INSTANTIATE_TEST_SUITE_P(Console, NearestIndexedOf,
                         ::testing::Values(NearestCase{{0, 0, 0}, 16},          // black
                                           NearestCase{{0, 170, 0}, 34},        // green: cube 0,175,0
                                           NearestCase{{170, 170, 170}, 248},   // light grey: ramp 168 beats cube 175
                                           NearestCase{{85, 85, 85}, 240},      // dark grey: ramp 88
                                           NearestCase{{85, 255, 85}, 83},      // light green: cube 95,255,95
                                           NearestCase{{255, 255, 255}, 231},   // white
                                           NearestCase{{170, 85, 0}, 130}));    // brown: cube 175,95,0

TEST(ColourDepth, OnlyTheTwoKnownWordsMeanTwentyFourBits) {
    // A null pointer is what getenv returns for an unset variable, so it must be accepted like an
    // unknown word.
    EXPECT_EQ(colourDepthFromColorterm(nullptr), ColourDepth::Indexed256);
    EXPECT_EQ(colourDepthFromColorterm(""), ColourDepth::Indexed256);
    EXPECT_EQ(colourDepthFromColorterm("yes"), ColourDepth::Indexed256);
    EXPECT_EQ(colourDepthFromColorterm("truecolor"), ColourDepth::TrueColour);
    EXPECT_EQ(colourDepthFromColorterm("TrueColor"), ColourDepth::TrueColour);
    EXPECT_EQ(colourDepthFromColorterm("24bit"), ColourDepth::TrueColour);
}

TEST(SgrColour, ParametersForBothDepthsAndLayers) {
    std::string out;
    // The last argument picks the layer: false gives 38 for the foreground, true gives 48 for the
    // background. Neither the opening escape nor the closing m is added, so parameters can be
    // joined.
    appendSgrColour(out, termColour({1, 170, 255}, ColourDepth::TrueColour), false);
    EXPECT_EQ(out, "38;2;1;170;255");
    // The function appends, so the string must be emptied between checks.
    out.clear();
    appendSgrColour(out, termColour({0, 0, 0}, ColourDepth::TrueColour), true);
    EXPECT_EQ(out, "48;2;0;0;0");
    out.clear();
    // The grey 170 goes out as entry 248, the same choice as in the table above.
    appendSgrColour(out, termColour({170, 170, 170}, ColourDepth::Indexed256), true);
    EXPECT_EQ(out, "48;5;248");
}

}  // namespace
}  // namespace kukka::term
