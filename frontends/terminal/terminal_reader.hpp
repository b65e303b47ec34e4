// The terminal's input side, shared by the full screen and the line mode: standard input and the
// signal pipe waited on together, the end of input, and whether the user asked to end.
#pragma once

#include <string>
#include <string_view>

#include "frontends/terminal/terminal_guard.hpp"

namespace kukka::term {

class TerminalReader {
public:
    TerminalReader(TerminalGuard& guard, int inFd);

    struct Woken {
        bool input = false;     // read() has something, or the end of input
        bool writable = false;  // writeFd takes more, or is gone (the write says which)
        std::string signals;    // kSignalEnd, kSignalResize, kSignalContinue, as they came
    };
    // Waits up to timeoutMs (-1: no limit) for input or a signal, and for room on writeFd when
    // one is given. Input is not watched when the caller has no room for more, nor after its end:
    // a closed pipe would wake every poll at once.
    Woken wait(int timeoutMs, bool room, int writeFd = -1);
    // One read of what standard input holds, at most `most` bytes; empty at its end, or when
    // nothing is there after all (a non-blocking terminal) or an end was asked for.
    std::string_view read(std::size_t most);
    // More input came within timeoutMs.
    bool more(int timeoutMs) const;
    bool inputEnded() const { return ended_; }

    // Ctrl+C, as a signal (the terminal's own interrupt key, INT, TERM, HUP) or as a byte among
    // what was read (raw mode with another interrupt key, a pipe): the one place it is decided.
    // Seen when read, before the keys ahead of it are decoded.
    bool endRequested() const { return ctrlC_ || guard_.endRequested(); }

private:
    TerminalGuard& guard_;
    int in_;
    bool ended_ = false;
    bool ctrlC_ = false;
    std::string buffer_;
};

}  // namespace kukka::term
