// The one seam between the emulated PC and the outside world; each frontend implements it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/display.hpp"

namespace kukka {

using Nanos = std::chrono::nanoseconds;

struct KeyEvent {
    enum class Kind {
        Char,       // ch holds the code page 437 byte
        Enter,
        Backspace,
        Other,      // any other key: ends waits, queues nothing useful for line input
        Modifier,   // a lone Shift, Ctrl or Alt: ends timed waits, never queued
        Close,      // the user closed the window or interrupted the terminal
    };
    Kind kind = Kind::Other;
    std::uint8_t ch = 0;
    Nanos at{0};    // host clock when the key was pressed

    static KeyEvent character(std::uint8_t c, Nanos t = Nanos{0}) { return {Kind::Char, c, t}; }
    static KeyEvent of(Kind k, Nanos t = Nanos{0}) { return {k, 0, t}; }
};

// While input is queued, screens are presented at most this often.
constexpr Nanos kFloodPresentGap = std::chrono::milliseconds(200);
// Beeps closer together than this are one beep: a flood of refused keys makes one sound.
constexpr Nanos kBeepGap = std::chrono::milliseconds(100);

// What a frontend's beep() asks before it makes a sound.
class BeepPacer {
public:
    bool allow(Nanos now) {
        if (last_ && now - *last_ < kBeepGap) return false;
        last_ = now;
        return true;
    }

private:
    std::optional<Nanos> last_;
};

class Host {
public:
    virtual ~Host() = default;

    // Show the screen. Called before every wait that finds no input queued, and
    // during a flood of input at most every kFloodPresentGap; damage says what
    // changed since the previous call. A host may skip a call (refresh pacing) but
    // must then merge the damage into the next one.
    virtual void present(const Display& screen, const Damage& damage) = 0;

    // Input has come that waitEvent would hand over without blocking.
    virtual bool inputQueued() { return false; }

    // The user asked to end (Ctrl+C, a signal, a closed window), whatever is queued
    // before it; long work asks this so that it still ends at once.
    virtual bool closeRequested() { return false; }

    // Next input event, or nullopt once the monotonic clock reaches the deadline.
    // No deadline: wait for ever. A deadline of now() or earlier never blocks.
    virtual std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) = 0;

    // Monotonic clock; the steady clock unless a host keeps time of its own.
    virtual Nanos now();

    // Local time of day, seconds since midnight.
    virtual double secondsSinceMidnight();

    virtual void beep() = 0;

    // Text printed while in StartupText, as code page 437 bytes and line breaks,
    // for hosts that show the start-up screen outside the framebuffer.
    virtual void startupText(std::string_view cp437) { (void)cp437; }
    virtual void startupLineBreak() {}

    // The program is ending; the screen is what it last showed.
    virtual void programEnding(const Display& screen) { (void)screen; }
};

}  // namespace kukka
