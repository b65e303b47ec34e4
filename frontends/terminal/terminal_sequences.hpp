// Every escape sequence the terminal frontend writes, in one place.
#pragma once

#include <string>
#include <string_view>

namespace kukka::term::seq {

constexpr std::string_view kEnterAlternate = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternate = "\x1b[?1049l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kResetAttributes = "\x1b[0m";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kClearScreen = "\x1b[2J";
// The start of a control sequence (colours, moves) that the code completes, and of a kitty image's piece.
constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kKittyStart = "\x1b_G";
// Resets every attribute and then sets the colours that follow, up to 'm'.
constexpr std::string_view kResetThenColours = "\x1b[0;";
// Every kitty image, with its data.
constexpr std::string_view kDeleteKittyImages = "\x1b_Ga=d,d=A,q=2\x1b\\";

// The questions of the capability probe. The device attributes come last: every terminal
// answers them, in order, so their reply means the others have had their chance.
constexpr std::string_view kQueryKittyGraphics = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kQueryColourRegisters = "\x1b[?1;1;0S";
constexpr std::string_view kQuerySixelLimit = "\x1b[?2;1;0S";
constexpr std::string_view kQueryCellSize = "\x1b[16t";
constexpr std::string_view kQueryTextAreaSize = "\x1b[14t";
constexpr std::string_view kQueryDeviceAttributes = "\x1b[c";
// 24-bit colour, where the environment does not tell: the terminfo names RGB and Tc through
// XTGETTCAP, then a direct colour set and read back (DECRQSS of SGR), then the attributes reset.
constexpr std::string_view kQueryTrueColourNames = "\x1bP+q5247;5463\x1b\\";
constexpr std::string_view kQueryDirectColour = "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";

// A sixel image from the cursor; pixels it does not set stay as they are.
constexpr std::string_view kSixelStart = "\x1bP0;1;0q";
constexpr std::string_view kStringEnd = "\x1b\\";

// Cursor to a 0-based cell.
inline void appendMoveTo(std::string& out, int row, int col) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(col + 1);
    out += 'H';
}

// Cursor n cells right (n > 0) or left (n < 0) along its row.
inline void appendMoveAlong(std::string& out, int n) {
    out += "\x1b[";
    if (n > 1 || n < -1) out += std::to_string(n > 0 ? n : -n);
    out += n > 0 ? 'C' : 'D';
}

}  // namespace kukka::term::seq
