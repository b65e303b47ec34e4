// Colours as a terminal is told them: 24-bit where it says it can, else the nearest of 256.
#pragma once

#include <cstdint>
#include <string>

namespace kukka::term {

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

enum class ColourDepth { TrueColour, Indexed256 };

// From the value of COLORTERM (null when unset).
ColourDepth colourDepthFromColorterm(const char* colorterm);

// The colour of entry 16-255 of the 256-colour set.
Rgb8 indexedColour(int index);

// A colour as it is sent: 0xRRGGBB for 24-bit, kIndexedFlag | n for the 256-colour set, n the
// entry 16-255 nearest to c (0-15 are skipped since every terminal shows them differently).
using TermColour = std::uint32_t;
constexpr TermColour kIndexedFlag = 0x01000000;
TermColour termColour(Rgb8 c, ColourDepth depth);

// Appends "38;2;r;g;b" / "38;5;n" (48 for the background) to an SGR sequence.
void appendSgrColour(std::string& out, TermColour c, bool background);

}  // namespace kukka::term
