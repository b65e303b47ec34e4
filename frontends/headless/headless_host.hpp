// A host for tests: scripted keys, a virtual clock, frames kept for inspection.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/host.hpp"
#include "frontends/headless/damage_check.hpp"

namespace kukka {

// The program waited for a key with nothing left in the script.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waits for a key and the script is exhausted") {}
};

class HeadlessHost : public Host {
public:
    // Keys in a string: UTF-8 characters, '\n' Enter, '\b' Backspace.
    // Each key is handed over at the next wait, or at tick `atTick` when given.
    HeadlessHost& type(std::string_view utf8, std::optional<std::int64_t> atTick = {});
    HeadlessHost& press(KeyEvent::Kind kind, std::optional<std::int64_t> atTick = {});
    HeadlessHost& enter(std::optional<std::int64_t> atTick = {}) { return press(KeyEvent::Kind::Enter, atTick); }
    HeadlessHost& modifier(std::optional<std::int64_t> atTick = {}) { return press(KeyEvent::Kind::Modifier, atTick); }
    std::size_t scriptLeft() const { return script_.size(); }

    // Frames presented at each wait are kept when recording (the default).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<Display>& frames() const { return frames_; }
    // Every present is held to its damage (DamageMissed otherwise); benchmarks that
    // time the program alone turn it off.
    void setDamageCheck(bool on) { checkingDamage_ = on; }
    // The screen as last presented; after runHeadless, a copy of the final screen.
    const Display* lastScreen() const { return last_; }
    void keepFinalScreen(const Display& screen) {
        final_ = screen;
        last_ = &final_;
    }

    // Virtual clock, in ticks since start.
    std::int64_t ticks() const;
    void setTimeOfDay(double secondsSinceMidnight) { timeOfDay_ = secondsSinceMidnight; }
    int beeps() const { return beeps_; }
    const std::string& startupOutput() const { return startupOutput_; }  // code page 437
    // The same in UTF-8, its line breaks kept as '\n' (code page 437 shows 0x0A as a glyph).
    std::string startupOutputUtf8() const;

    void present(const Display& screen, const Damage& damage) override;
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override;
    Nanos now() override { return now_; }
    double secondsSinceMidnight() override { return timeOfDay_; }
    void beep() override { ++beeps_; }
    void startupText(std::string_view cp437) override { startupOutput_ += cp437; }
    void startupLineBreak() override { startupOutput_ += '\n'; }

private:
    struct Step {
        KeyEvent key;
        std::optional<Nanos> at;
    };
    std::deque<Step> script_;
    Nanos now_{0};
    double timeOfDay_ = 12 * 3600.0;
    bool recording_ = true;
    bool checkingDamage_ = true;
    DamageCheck damageCheck_;
    std::vector<Display> frames_;
    const Display* last_ = nullptr;
    Display final_;
    int beeps_ = 0;
    std::string startupOutput_;
};

// How a headless run ended.
struct RunOutcome {
    enum class How { Ended, ScriptExhausted } how = How::Ended;
    int exitCode = 0;
};

// Runs body on a console of the host until endProgram or the script runs out.
RunOutcome runHeadless(HeadlessHost& host, const std::function<void(Console&)>& body);

// Text grid as UTF-8 lines, trailing blanks removed.
std::string screenText(const Display& screen);

}  // namespace kukka
