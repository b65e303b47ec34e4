// Character sets other than UTF-8: what Latin-1 and ASCII terminals are sent instead.
#include "frontends/terminal/terminal_charset.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <utility>

#include "console/cp437.hpp"

namespace kukka::term {

namespace {

// The eight places where ISO-8859-15 differs from ISO-8859-1.
constexpr std::array<std::pair<unsigned char, char32_t>, 8> kLatin9 = {{
    {0xA4, U'€'}, {0xA6, U'Š'}, {0xA8, U'š'}, {0xB4, U'Ž'}, {0xB8, U'ž'}, {0xBC, U'Œ'}, {0xBD, U'œ'}, {0xBE, U'Ÿ'},
}};

// U+00C0-U+00FF without their marks.
constexpr std::string_view kLatinLetters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs"
                                           "aaaaaaaceeeeiiiidnooooo/ouuuuyty";

// The other characters of code page 437 and a few line symbols, as the nearest ASCII one.
constexpr std::pair<char32_t, char> kNearest[] = {
    {U'¡', '!'}, {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'ª', 'a'}, {U'«', '<'}, {U'¬', '-'}, {U'°', 'o'},
    {U'±', '+'}, {U'²', '2'}, {U'µ', 'u'}, {U'·', '.'}, {U'º', 'o'}, {U'»', '>'}, {U'¿', '?'}, {U'\u00A0', ' '},
    {U'§', 'S'}, {U'¶', 'P'}, {U'ƒ', 'f'}, {U'₧', 'P'}, {U'α', 'a'}, {U'Γ', 'G'}, {U'π', 'p'}, {U'Σ', 'S'},
    {U'σ', 's'}, {U'τ', 't'}, {U'Φ', 'F'}, {U'Θ', 'O'}, {U'Ω', 'O'}, {U'δ', 'd'}, {U'∞', '8'}, {U'φ', 'f'},
    {U'ε', 'e'}, {U'∩', 'n'}, {U'≡', '='}, {U'≥', '>'}, {U'≤', '<'}, {U'⌠', '|'}, {U'⌡', '|'}, {U'÷', '/'},
    {U'≈', '~'}, {U'∙', '.'}, {U'√', 'v'}, {U'ⁿ', 'n'}, {U'■', '#'}, {U'⌐', '-'}, {U'⌂', '^'}, {U'☺', 'o'},
    {U'☻', 'o'}, {U'♥', '*'}, {U'♦', '*'}, {U'♣', '*'}, {U'♠', '*'}, {U'•', '*'}, {U'◘', '#'}, {U'○', 'o'},
    {U'◙', '#'}, {U'♂', 'o'}, {U'♀', 'o'}, {U'♪', 'd'}, {U'♫', 'd'}, {U'☼', '*'}, {U'►', '>'}, {U'◄', '<'},
    {U'↕', '|'}, {U'‼', '!'}, {U'▬', '-'}, {U'↨', '|'}, {U'↑', '^'}, {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'},
    {U'∟', '+'}, {U'↔', '-'}, {U'▲', '^'}, {U'▼', 'v'}, {U'½', '/'}, {U'¼', '/'}, {U'ß', 's'}, {U'×', 'x'},
    {U'Œ', 'O'}, {U'œ', 'o'}, {U'Š', 'S'}, {U'š', 's'}, {U'Ž', 'Z'}, {U'ž', 'z'}, {U'Ÿ', 'Y'}, {U'€', 'E'},
};

// Box drawing (U+2500-U+257F) as the ASCII line that looks most like it.
char boxLine(char32_t ch) {
    // Corners, tees, crosses and arcs all fall to '+'. So would a character outside box drawing,
    // which is why plainChar checks the range before calling.
    switch (ch) {
    case U'─': case U'━': case U'┄': case U'┅': case U'┈': case U'┉': case U'╌': case U'╍': case U'═':
    case U'╴': case U'╶': case U'╸': case U'╺': case U'╼': case U'╾':
        return '-';
    case U'│': case U'┃': case U'┆': case U'┇': case U'┊': case U'┋': case U'╎': case U'╏': case U'║':
    case U'╵': case U'╷': case U'╹': case U'╻': case U'╽': case U'╿':
        return '|';
    case U'╱': return '/';
    case U'╲': return '\\';
    case U'╳': return 'X';
    default: return '+';
    }
}

// How much of a block, shade or pixel symbol its foreground covers, in 1/48ths; -1 for another character.
// Lines come as box drawing; block symbols are pictures, so even a thin one becomes a blank.
int blockCoverage(char32_t ch) {
    if (ch >= 0x2580 && ch <= 0x259F) {
        // Despite the name, the entries are in 48ths, so one eighth counts as 6: U+2583, the lower
        // three eighths, is entry 3 and gives 18. The second row holds the right half, the three
        // shades, two thin edges and the quadrants at 12 each.
        constexpr int eighths[32] = {24, 6, 12, 18, 24, 30, 36, 42, 48, 42, 36, 30, 24, 18, 12, 6,
                                     24, 12, 24, 36, 6, 6, 12, 12, 12, 36, 24, 36, 36, 12, 24, 36};
        return eighths[ch - 0x2580];
    }
    if (ch >= 0x1FB00 && ch <= 0x1FB3B) {
        // Sextants: patterns 1-62 of six cells, without the two halves that are block symbols.
        unsigned pattern = static_cast<unsigned>(ch - 0x1FB00) + 1;
        // Patterns 21 and 42 are the left and right halves, so the numbering skips them. The
        // second test must see the already shifted value: U+1FB28 starts as 41, becomes 42, then
        // 43, and the last one, U+1FB3B, ends at 62.
        if (pattern >= 21) ++pattern;
        if (pattern >= 42) ++pattern;
        return std::popcount(pattern) * 8;
    }
    // Eight dots of 6 each. The empty pattern U+2800 gives 0, not -1, so it still counts as a
    // block symbol and turns into a blank.
    if (ch >= 0x2800 && ch <= 0x28FF) return std::popcount(static_cast<unsigned>(ch - 0x2800)) * 6;
    // The shapes are not measured here: each counts as half covered.
    if ((ch >= 0x1CD00 && ch <= 0x1CDE5) || (ch >= 0x1FB3C && ch <= 0x1FB6F)) return 24;  // octants, wedges
    return -1;
}

Rgb8 rgbOf(TermColour c) {
    // The low byte must be 16-255, the range indexedColour can compute; termColour makes no other
    // entries.
    if (c & kIndexedFlag) return indexedColour(static_cast<int>(c & 0xFF));
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

// Weighs each component by coverage, with 24 added so that the division rounds to the nearest.
// From 0 to 255 at coverage 12 this is (3060 + 24) / 48 = 64, where plain division would give 63.
// No or full coverage returns the colour untouched, and an indexed foreground makes the result an
// indexed entry again.
TermColour mixed(TermColour bg, TermColour fg, int coverage48) {
    if (coverage48 <= 0) return bg;
    if (coverage48 >= 48) return fg;
    const Rgb8 a = rgbOf(bg), b = rgbOf(fg);
    auto mix = [coverage48](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((x * (48 - coverage48) + y * coverage48 + 24) / 48);
    };
    const Rgb8 m{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    return termColour(m, (fg & kIndexedFlag) ? ColourDepth::Indexed256 : ColourDepth::TrueColour);
}

}  // namespace

// Locales spell these names differently, so case, dashes and underscores are dropped before
// comparing: "utf8" and "UTF-8" both become "UTF8". An empty name ends up as ASCII.
Charset charsetFromCodeset(std::string_view codeset) {
    std::string name;
    for (char c : codeset)
        if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "UTF8") return Charset::Utf8;
    if (name == "ISO88591") return Charset::Latin1;
    if (name == "ISO885915") return Charset::Latin9;
    return Charset::Ascii;
}

bool charsetShows(char32_t ch, Charset charset) {
    if (ch >= 0x20 && ch < 0x7F) return true;
    switch (charset) {
    case Charset::Utf8:
        // Surrogates are not characters and have no valid UTF-8 form; control characters, C1
        // included, are refused in every set.
        return ch >= 0xA0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
    case Charset::Latin1:
        return ch >= 0xA0 && ch <= 0xFF;
    case Charset::Latin9:
        // ISO-8859-15 gives these eight bytes to other characters, so the Latin-1 ones they stood
        // for are lost: U+00A4 is refused while the euro sign is accepted.
        for (const auto& [byte, cp] : kLatin9)
            if (ch == byte) return false;
            else if (ch == cp) return true;
        return ch >= 0xA0 && ch <= 0xFF;
    case Charset::Ascii:
        return false;
    }
    return false;
}

char32_t plainChar(char32_t ch, Charset charset) {
    if (charsetShows(ch, charset)) return ch;
    // Tried before the table below, so this whole range is answered here: in ASCII, U+00E9 is
    // index 41 and gives 'e'.
    if (ch >= 0xC0 && ch <= 0xFF)
        return static_cast<unsigned char>(kLatinLetters[ch - 0xC0]);
    for (const auto& [from, to] : kNearest)
        if (from == ch) return static_cast<unsigned char>(to);
    if (ch >= 0x2500 && ch <= 0x257F) return static_cast<unsigned char>(boxLine(ch));
    const int coverage = blockCoverage(ch);
    // Without colour to mix, half covered or more becomes '#': the light shade (12) turns into a
    // blank, the medium one (24) into '#'.
    if (coverage >= 0) return coverage >= 24 ? U'#' : U' ';
    return U'?';
}

TerminalCell plainCell(const TerminalCell& cell, Charset charset) {
    if (charsetShows(cell.ch, charset)) return cell;
    // Asked before plainChar, which would turn the block into '#' or a blank and lose its mixed
    // shade. A blank shows only its background, so the mix goes there: a medium shade of white on
    // black becomes a blank on 0x808080.
    const int coverage = blockCoverage(cell.ch);
    if (coverage >= 0) return {U' ', cell.bg, mixed(cell.bg, cell.fg, coverage)};
    return {plainChar(cell.ch, charset), cell.fg, cell.bg};
}

void appendChar(std::string& out, char32_t ch, Charset charset) {
    switch (charset) {
    case Charset::Utf8:
        appendUtf8(out, ch);
        return;
    case Charset::Latin9:
        // The eight moved characters need their own byte, the euro sign 0xA4. All others have
        // their code point as their byte and fall through.
        for (const auto& [byte, cp] : kLatin9)
            if (ch == cp) {
                out += static_cast<char>(byte);
                return;
            }
        [[fallthrough]];
    case Charset::Latin1:
    case Charset::Ascii:
        // Keeps only the low byte, so a character the set lacks would come out as another one:
        // U+0160 in Latin-1 would be sent as 0x60. Callers run plainChar first.
        out += static_cast<char>(static_cast<unsigned char>(ch));
        return;
    }
}

std::string encodeCp437(std::string_view cp437, Charset charset) {
    std::string out;
    // The index goes through unsigned char because a plain char may be negative above 0x7F.
    for (char c : cp437) appendChar(out, plainChar(kCp437ToUnicode[static_cast<unsigned char>(c)], charset), charset);
    return out;
}

std::string encodeUtf8(std::string_view utf8, Charset charset) {
    std::string out;
    // The loop has no step of its own: decodeUtf8 moves i past what it read.
    for (std::size_t i = 0; i < utf8.size();) appendChar(out, plainChar(detail::decodeUtf8(utf8, i), charset), charset);
    return out;
}

char32_t decodeHighByte(unsigned char b, Charset charset) {
    // ASCII bytes give 0 here too, so the caller must deal with them before asking.
    if (b < 0xA0) return 0;  // C1 controls
    if (charset == Charset::Latin9)
        for (const auto& [byte, cp] : kLatin9)
            if (b == byte) return cp;
    // Outside the eight moved places a byte equals its code point, the reverse of what appendChar
    // writes.
    return b;
}

}  // namespace kukka::term
