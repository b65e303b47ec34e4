// The Host of the line mode: each settled screen once as plain lines, answers read a line at a time.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"
#include "frontends/terminal/line_transcript.hpp"
#include "frontends/terminal/terminal_charset.hpp"
#include "frontends/terminal/terminal_guard.hpp"
#include "frontends/terminal/terminal_input.hpp"
#include "frontends/terminal/terminal_reader.hpp"
#include "texts/texts.hpp"

namespace kukka::term {

// Bytes of one line kept for the program; the rest up to its end is dropped. Far more than a
// line input takes, so the program refuses the excess as it does at the full screen.
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;
// Lines read ahead before reading stops and the pipe or terminal holds the rest.
constexpr std::size_t kMaxHeldLines = 4096;

class LineHost : public Host {
public:
    static std::unique_ptr<LineHost> create(const FrontendTexts& texts, const CommandLineTexts& said, std::string& whyNot);
    ~LineHost() override;

    void present(const Display& screen, const Damage& damage) override;
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override;
    bool inputQueued() override { return closeRequested(); }
    bool closeRequested() override;
    void beep() override;
    void startupText(std::string_view cp437) override;
    void startupLineBreak() override;
    void programEnding(const Display& screen) override;

private:
    struct Line {
        std::string bytes;
        bool beforeWait = false;    // there when the current wait began
        bool beforePrompt = false;  // there when the prompt was written: the terminal echoed it elsewhere
        bool signalled = false;     // ended a timed wait already
    };
    LineHost(const FrontendTexts& texts, std::unique_ptr<TerminalGuard> guard);
    void settle(bool timed);
    void startLine();
    KeyEvent nextOfLine();
    void readInput(int timeoutMs);
    void takeBytes(std::string_view bytes);
    void endLine();
    void write(std::string_view bytes) { out_ += bytes; }
    void flush();

    const FrontendTexts& texts_;
    std::unique_ptr<TerminalGuard> guard_;
    TerminalReader reader_;
    Charset charset_ = Charset::Ascii;
    bool stdinTerminal_ = false;
    bool stdoutTerminal_ = false;
    InputDecoder decoder_;
    BeepPacer beeps_;
    LineTranscript transcript_;
    const Display* last_ = nullptr;

    std::string partial_;  // the line being read, up to kMaxLineBytes
    std::deque<Line> lines_;

    std::deque<KeyEvent> keys_;  // the line being handed over, Enter last
    std::string answer_;         // what the line input holds once it is taken (code page 437)
    bool echo_ = false;

    std::string out_;
    bool outputBroken_ = false;
};

}  // namespace kukka::term

namespace kukka {

// The terminal as plain lines: for pipes, logs, speech and braille; nullptr with the reason in whyNot.
std::unique_ptr<Host> makeLineHost(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                   std::string& whyNot);
// Whether this terminal can take the full screen: TERM names one, standard input and output are it.
bool terminalTakesFullScreen();

}  // namespace kukka
