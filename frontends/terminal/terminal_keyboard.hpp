// The terminal's input between the read and the program: raw bytes kept compactly, decoded only as keys are taken.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/host.hpp"
#include "frontends/terminal/terminal_input.hpp"

namespace kukka::term {

// Bytes held before reading stops and the terminal holds the rest (a byte each, not a key event each).
constexpr std::size_t kMaxHeldInputBytes = std::size_t{4} << 20;

class TerminalKeyboard {
public:
    // How many more bytes take() accepts.
    std::size_t room() const { return held_ >= kMaxHeldInputBytes ? 0 : kMaxHeldInputBytes - held_; }
    // Bytes as read at time at.
    void take(std::string_view bytes, Nanos at);
    // Bytes taken while deferring wait for stamp() for their time: those read early, while the
    // terminal's answers were awaited, count as read when the program next looks for a key.
    void deferTimes(bool on) { deferring_ = on; }
    void stamp(Nanos at);
    // The next key in the order typed, or nullopt when every byte is decoded.
    std::optional<KeyEvent> next();
    bool empty() const { return keys_.empty() && held_ == 0; }

    // An Esc with nothing after it yet: the caller waits a moment, then calls flushEscape.
    bool escapePending() const { return held_ == 0 && keys_.empty() && decoder_.escapePending(); }
    void flushEscape(Nanos at);

    void setCharset(Charset charset) { decoder_.setCharset(charset); }

private:
    struct Chunk {
        std::string bytes;
        Nanos at;
        std::size_t used = 0;
        bool timeOpen = false;
    };
    void queue(const std::vector<KeyEvent>& keys);

    std::deque<Chunk> chunks_;
    std::size_t held_ = 0;  // undecoded bytes in chunks_
    bool deferring_ = false;
    std::size_t open_ = 0;  // chunks whose time waits for stamp()
    std::deque<KeyEvent> keys_;
    InputDecoder decoder_;
};

}  // namespace kukka::term
