// Raw mode, signal routing and the restore that every way out of the program runs.
#pragma once

#include <memory>
#include <string>

#include "texts/texts.hpp"

namespace kukka::term {

// Bytes that arrive on signalFd().
constexpr char kSignalEnd = 'E';     // SIGINT, SIGTERM or SIGHUP: end the program cleanly
constexpr char kSignalResize = 'W';  // SIGWINCH
constexpr char kSignalContinue = 'C';  // SIGCONT: raw mode is back, the screen must be drawn whole

class TerminalGuard {
public:
    // Puts the terminal on inFd into raw mode and installs the handlers; one guard at a time.
    static std::unique_ptr<TerminalGuard> acquire(int inFd, int outFd, const CommandLineTexts& said, std::string& whyNot);
    // Only the ending signals routed to signalFd(), the terminal's modes left as they are:
    // for output that is plain lines, where nothing is to be given back.
    static std::unique_ptr<TerminalGuard> acquireSignals(const CommandLineTexts& said, std::string& whyNot);
    ~TerminalGuard();
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

    // Read end of the self-pipe that the signal handlers write to.
    int signalFd() const;
    // Where output goes: the terminal, without blocking where it could be opened so.
    int outputFd() const;
    // A non-blocking description of the terminal for reading, else `fallback`.
    int inputFd(int fallback) const;
    // An ending signal came; set in the handler, so it is seen before the pipe is read.
    bool endRequested() const;
    // Whether a restore must also leave the alternate screen.
    void setAlternateScreen(bool on);
    // Terminal modes back as found, cursor shown, colours reset, alternate screen left. Idempotent.
    void restore();

private:
    TerminalGuard() = default;
};

}  // namespace kukka::term
