// Turns the bytes a terminal sends into key events: UTF-8 to code page 437, control keys, escape sequences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "frontends/terminal/terminal_charset.hpp"

namespace kukka::term {

class InputDecoder {
public:
    // A Latin-1 terminal sends one byte for ä; UTF-8 (and ASCII, where a byte above 0x7F can only be UTF-8) sends two.
    void setCharset(Charset charset) { charset_ = charset; }

    // Decodes what can be decoded; an unfinished UTF-8 or escape sequence waits for more bytes.
    std::vector<KeyEvent> feed(std::string_view bytes, Nanos at);

    // An escape byte waits for what may follow it; with nothing more coming it was the Esc key.
    bool escapePending() const { return state_ == State::Escape; }
    std::vector<KeyEvent> flush(Nanos at);

private:
    enum class State { Ground, Escape, Csi, Ss3, Utf8 };
    void byte(unsigned char b, Nanos at, std::vector<KeyEvent>& out);
    void ground(unsigned char b, Nanos at, std::vector<KeyEvent>& out);

    Charset charset_ = Charset::Utf8;
    State state_ = State::Ground;
    std::string utf8_;
    int utf8Left_ = 0;
    bool afterCr_ = false;
};

}  // namespace kukka::term
