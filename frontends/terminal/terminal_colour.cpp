// The 256-colour set, the nearest entry to a colour, and SGR colour parameters.
#include "frontends/terminal/terminal_colour.hpp"

#include <array>
#include <cctype>
#include <string_view>

namespace kukka::term {

namespace {
// The first step is 95 and the others 40, so the nearest level has to be searched for, not divided
// out.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int nearestCubeStep(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        const int d = v - kCubeLevels[static_cast<std::size_t>(i)];
        const int bd = v - kCubeLevels[static_cast<std::size_t>(best)];
        // Strictly nearer, so a tie keeps the lower level: 115 lies 20 from both 95 and 135 and
        // gives step 1.
        if (d * d < bd * bd) best = i;
    }
    return best;
}

// Squared distance is enough for comparing; its largest value, 3 * 255 * 255 = 195075, fits an
// int.
int distance2(Rgb8 a, Rgb8 b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

ColourDepth colourDepthFromColorterm(const char* colorterm) {
    // Must come first, since a string_view cannot be built from null.
    if (colorterm == nullptr) return ColourDepth::Indexed256;
    const std::string_view v(colorterm);
    return equalsIgnoringCase(v, "truecolor") || equalsIgnoringCase(v, "24bit") ? ColourDepth::TrueColour
                                                                                : ColourDepth::Indexed256;
}

// The index must be 16-255, as a lower one would reach outside kCubeLevels. Entries from 232 are
// greys, 8 to 238 in steps of 10. The rest are base-6 digits for red, green and blue: 208 - 16 =
// 192 has digits 5, 2, 0, giving 255, 135, 0.
Rgb8 indexedColour(int index) {
    auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    if (index >= 232) {
        const int level = 8 + 10 * (index - 232);
        return {u8(level), u8(level), u8(level)};
    }
    const int i = index - 16;
    return {u8(kCubeLevels[static_cast<std::size_t>(i / 36)]), u8(kCubeLevels[static_cast<std::size_t>(i / 6 % 6)]),
            u8(kCubeLevels[static_cast<std::size_t>(i % 6)])};
}

namespace {
// Entry 16-255 nearest to c.
int nearestIndexed(Rgb8 c) {
    // The cube is separable: the nearest level per component gives its nearest entry.
    const int cube = 16 + 36 * nearestCubeStep(c.r) + 6 * nearestCubeStep(c.g) + nearestCubeStep(c.b);
    int best = cube;
    int bestDistance = distance2(c, indexedColour(cube));
    // The grey ramp has levels the cube lacks: for 128, 128, 128 the cube offers 135 at distance
    // 147, but entry 244 matches exactly. On a tie the cube entry stays.
    for (int i = 232; i < 256; ++i) {
        const int d = distance2(c, indexedColour(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
}  // namespace

TermColour termColour(Rgb8 c, ColourDepth depth) {
    // The flag keeps entry 16 apart from the 24-bit colour 0x000010.
    if (depth == ColourDepth::Indexed256) return kIndexedFlag | static_cast<TermColour>(nearestIndexed(c));
    return (static_cast<TermColour>(c.r) << 16) | (static_cast<TermColour>(c.g) << 8) | c.b;
}

// Adds neither the escape, a separator before it nor the final 'm', so the caller can join several
// parameters in one sequence.
void appendSgrColour(std::string& out, TermColour c, bool background) {
    out += background ? "48" : "38";
    if (c & kIndexedFlag) {
        out += ";5;";
        out += std::to_string(c & 0xFF);
        return;
    }
    out += ";2;";
    out += std::to_string((c >> 16) & 0xFF);
    out += ';';
    out += std::to_string((c >> 8) & 0xFF);
    out += ';';
    out += std::to_string(c & 0xFF);
}

}  // namespace kukka::term
