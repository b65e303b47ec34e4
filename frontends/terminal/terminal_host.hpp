// The Host for a real terminal: the start-up text on its normal screen, the VGA modes on the alternate one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"
#include "frontends/terminal/graphics_strategy.hpp"
#include "frontends/terminal/terminal_cursor.hpp"
#include "frontends/terminal/terminal_keyboard.hpp"
#include "frontends/terminal/terminal_replies.hpp"
#include "frontends/terminal/terminal_renderer.hpp"
#include "frontends/terminal/terminal_guard.hpp"
#include "frontends/terminal/terminal_reader.hpp"
#include "texts/texts.hpp"

namespace kukka::term {

class TerminalHost : public Host {
public:
    static std::unique_ptr<TerminalHost> create(const FrontendTexts& texts, const CommandLineTexts& said, std::string& whyNot);
    ~TerminalHost() override;

    void present(const Display& screen, const Damage& damage) override;
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override;
    bool inputQueued() override;
    bool closeRequested() override;
    void beep() override;
    void startupText(std::string_view cp437) override;
    void startupLineBreak() override;
    void programEnding(const Display& screen) override;

private:
    TerminalHost(std::unique_ptr<TerminalGuard> guard, const FrontendTexts& texts);
    void draw(const Display& screen);
    bool cursorShown();
    void probe();
    void updateCapabilities();
    void enterAlternate();
    void leaveAlternate();
    void readSize();
    bool readInput(int timeoutMs);  // false when nothing came in time
    void takeInput();               // what the terminal has sent, into the keyboard and the replies
    bool answersDue();              // the probe's answers may still be on their way
    void handleSignals(std::string_view signals);
    void write(std::string_view bytes) { out_ += bytes; }
    void flush();
    void beginEnding();

    std::unique_ptr<TerminalGuard> guard_;
    TerminalReader reader_;  // standard input and the signal pipe; Ctrl+C
    TerminalEnvironment env_;
    TerminalCapabilities caps_;
    std::unique_ptr<GraphicsStrategy> strategy_;
    bool probed_ = false;     // the questions went out
    bool probeDone_ = false;  // and their wait is over
    Nanos answersUntil_{0};   // answers are expected until then
    const FrontendTexts& texts_;
    TerminalRenderer renderer_;
    ReplyFilter replies_;
    TerminalKeyboard keyboard_;  // bounded: past its room the terminal holds the rest
    BeepPacer beeps_;
    std::string out_;
    bool outputBroken_ = false;
    bool ending_ = false;   // an end was asked for: output waits on the terminal only until endingDeadline_
    Nanos endingDeadline_{0};
    Nanos endingLimit_{0};
    bool cut_ = false;      // output was dropped part-way, perhaps inside an image's string
    std::string heldSignals_;  // read while output waited for room, handled at the next read of input
    TerminalReplies repliesUsed_;  // what the capabilities were worked out from

    const Display* last_ = nullptr;
    Damage pending_;
    bool alternate_ = false;
    bool redrawNeeded_ = true;
    std::vector<std::string> noticeShown_;  // empty: no notice on the screen
    CursorBlink blink_;
    bool cursorWasShown_ = false;
    int termCols_ = 80;  // as the terminal says; the grid drawn is at most kMostCols x kMostRows
    int termRows_ = 24;
    std::optional<TerminalLayout> layout_;
    CellGrid graphics_;
    CellGrid cells_;
};

}  // namespace kukka::term

namespace kukka {

// The terminal frontend on the process's own terminal; nullptr with the reason in whyNot.
// The screen speaks `texts`; why it could not start is told in `said`.
std::unique_ptr<Host> makeTerminalHost(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                       std::string& whyNot);

}  // namespace kukka
