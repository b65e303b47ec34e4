// Capability rules: a pixel protocol only where the terminal answered for it and gave its cell size.
#include "frontends/terminal/terminal_capabilities.hpp"

#include <algorithm>

#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

namespace {
// A palette smaller than this cannot show the 16-colour screen; more than 256 is never used.
constexpr int kFewestRegisters = 16;
constexpr int kMostRegisters = 256;
// Below this a cell is no real pixel size (some terminals fill the fields with 1 or the like);
// above it the size is garbage, and images made to it would not fit in memory.
constexpr int kSmallestCellPx = 4;
constexpr int kLargestCellPx = 256;

std::optional<PixelSize> cellSizeOf(const TerminalEnvironment& env, const TerminalReplies& replies) {
    auto sane = [](PixelSize s) {
        return s.width >= kSmallestCellPx && s.height >= kSmallestCellPx && s.width <= kLargestCellPx &&
               s.height <= kLargestCellPx;
    };
    if (env.cols > 0 && env.rows > 0 && env.xpixel > 0 && env.ypixel > 0) {
        const PixelSize s{env.xpixel / env.cols, env.ypixel / env.rows};
        if (sane(s)) return s;
    }
    if (replies.cellSize && sane(*replies.cellSize)) return replies.cellSize;
    if (replies.textAreaSize && env.cols > 0 && env.rows > 0) {
        const PixelSize s{replies.textAreaSize->width / env.cols, replies.textAreaSize->height / env.rows};
        if (sane(s)) return s;
    }
    return std::nullopt;
}
}  // namespace

std::string probeQuestions(const TerminalEnvironment& env) {
    std::string out;
    // GNU screen and tmux take kitty's question for a window title and keep it after the program
    // (tmux draws symbols anyway); the Linux console knows no such strings and would print this one.
    if (!env.gnuScreen && !env.tmux && env.term != "linux") out += seq::kQueryKittyGraphics;
    // Asked only where COLORTERM does not say so already; not of GNU screen, which keeps
    // 256 colours, nor of the Linux console, which has no string sequences.
    if (colourDepthFromColorterm(env.colorterm.c_str()) != ColourDepth::TrueColour && !env.gnuScreen &&
        env.term != "linux") {
        out += seq::kQueryTrueColourNames;
        out += seq::kQueryDirectColour;
    }
    // kitty has no sixel and reports these questions as parse errors on its standard error.
    if (!env.kitty) {
        out += seq::kQueryColourRegisters;
        out += seq::kQuerySixelLimit;
    }
    out += seq::kQueryCellSize;
    out += seq::kQueryTextAreaSize;
    out += seq::kQueryDeviceAttributes;
    return out;
}

TerminalCapabilities detectCapabilities(const TerminalEnvironment& env, const TerminalReplies& replies) {
    TerminalCapabilities caps;
    caps.depth = colourDepthFromColorterm(env.colorterm.empty() ? nullptr : env.colorterm.c_str());
    // A terminal that named RGB or Tc, or kept a direct colour as set, draws 24-bit colour.
    if (replies.trueColourName || replies.directColourKept) caps.depth = ColourDepth::TrueColour;
    caps.cellSize = cellSizeOf(env, replies);
    // Images are plain ASCII on the wire, so any character set can carry them; symbols need UTF-8.
    caps.drawing = env.utf8 ? Drawing::Symbols : Drawing::Text;
    if (!caps.cellSize) return caps;  // an image of unknown size would not line up with the text
    const auto& da = replies.deviceAttributes;
    // The first parameter is the terminal's class, the rest its features; 4 is sixel.
    const bool sixel = da.size() > 1 && std::find(da.begin() + 1, da.end(), 4) != da.end();
    if (replies.kittyGraphics) {
        caps.drawing = Drawing::Kitty;
    } else if (sixel) {
        const int registers = replies.colourRegisters.value_or(kMostRegisters);
        if (registers >= kFewestRegisters) {
            caps.drawing = Drawing::Sixel;
            caps.colourRegisters = std::min(registers, kMostRegisters);
            caps.sixelLimit = replies.sixelLimit;
        }
    }
    return caps;
}

}  // namespace kukka::term
