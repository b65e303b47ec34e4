// Picks the terminal's answers to the capability probe out of its input, leaving the keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/pixels/geometry.hpp"

namespace kukka::term {

// A size in pixels, as the shared pixel code counts them.
using PixelSize = pixels::Size;

// What the terminal said; nothing where it did not answer.
struct TerminalReplies {
    bool deviceAttributesSeen = false;
    std::vector<int> deviceAttributes;      // the parameters of "CSI ? ... c"
    bool kittyGraphics = false;             // the graphics query came back "OK"
    std::optional<int> colourRegisters;     // from the graphics attributes reply
    std::optional<PixelSize> sixelLimit;    // the largest sixel image, from the same reply
    std::optional<PixelSize> cellSize;      // CSI 6 ; h ; w t
    std::optional<PixelSize> textAreaSize;  // CSI 4 ; h ; w t
    bool trueColourName = false;            // XTGETTCAP found RGB or Tc
    bool directColourKept = false;          // the direct colour set came back as set
    bool operator==(const TerminalReplies&) const = default;
};

class ReplyFilter {
public:
    // The bytes that are not part of a reply, in order; a reply cut off at the end waits for the rest.
    std::string feed(std::string_view bytes);
    // Whether bytes are held back as the possible start of a reply.
    bool pending() const { return !held_.empty(); }
    // Nothing more came: what was held back was typed, not answered.
    std::string flush();

    const TerminalReplies& replies() const { return replies_; }

private:
    // Cut: an answer broken off by the next sequence; its bytes were never typed.
    enum class Match { No, Partial, Done, Cut };
    Match match();
    void take(std::string_view reply);
    void takeString(std::string_view reply);  // a DCS answer
    void step(char b, std::string& out);

    std::string held_;
    bool overlong_ = false;  // the held string answer lost its middle
    TerminalReplies replies_;
};

}  // namespace kukka::term
