// What a terminal can show, worked out from its environment and its replies to the probe.
#pragma once

#include <optional>
#include <string>

#include "frontends/terminal/terminal_colour.hpp"
#include "frontends/terminal/terminal_replies.hpp"

namespace kukka::term {

// How graphics (lines, circles, the picture) reach the screen.
enum class Drawing {
    Sixel,    // pixel images, sixel
    Kitty,    // pixel images, kitty's graphics protocol
    Symbols,  // box-drawing and block characters chosen from the pixels
    Text,     // only characters the locale's set has: ASCII lines, coloured blanks
};

struct TerminalEnvironment {
    std::string term;       // TERM
    std::string colorterm;  // COLORTERM
    bool utf8 = true;       // the locale's character set is UTF-8
    bool gnuScreen = false; // inside GNU screen (STY), which shows any APC string as a title
    int cols = 0, rows = 0; // TIOCGWINSZ, 0 where unknown
    int xpixel = 0, ypixel = 0;
    bool tmux = false;      // inside tmux, which by default takes any APC string for the pane's title
    bool kitty = false;     // known to be kitty (TERM or KITTY_WINDOW_ID), which rejects sixel questions
};

struct TerminalCapabilities {
    Drawing drawing = Drawing::Symbols;
    ColourDepth depth = ColourDepth::Indexed256;
    int colourRegisters = 256;           // for sixel
    std::optional<PixelSize> cellSize;   // in pixels, where the terminal told
    std::optional<PixelSize> sixelLimit; // the largest sixel image, where the terminal told
    bool operator==(const TerminalCapabilities&) const = default;
};

// The questions to ask this terminal, last the one that every terminal answers.
std::string probeQuestions(const TerminalEnvironment& env);

// Pure: the same environment and replies always give the same answer.
TerminalCapabilities detectCapabilities(const TerminalEnvironment& env, const TerminalReplies& replies);

}  // namespace kukka::term
