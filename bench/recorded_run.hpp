// Screens of a scripted headless run, each with the damage the console reported for it.
#pragma once

#include <string_view>
#include <vector>

#include "program/main_menu.hpp"
#include "frontends/headless/headless_host.hpp"
#include "program/quiz/quiz_answers.hpp"

namespace kukka::bench {

struct PresentedFrame {
    Display screen;
    Damage damage;
};

// Keeps every present of the wrapped headless host together with its damage.
class DamageRecorder final : public Host {
public:
    explicit DamageRecorder(HeadlessHost& inner) : inner_(inner) {}
    const std::vector<PresentedFrame>& frames() const { return frames_; }

    void present(const Display& screen, const Damage& damage) override {
        frames_.push_back({screen, damage});
        inner_.present(screen, damage);
    }
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override { return inner_.waitEvent(deadline); }
    Nanos now() override { return inner_.now(); }
    double secondsSinceMidnight() override { return inner_.secondsSinceMidnight(); }
    void beep() override { inner_.beep(); }

private:
    HeadlessHost& inner_;
    std::vector<PresentedFrame> frames_;
};

// The menu loop from its first showing, fed `keys`; one frame per wait, in order.
inline std::vector<PresentedFrame> recordMenuRun(std::string_view keys) {
    HeadlessHost headless;
    headless.setRecording(false);
    headless.type(keys);
    DamageRecorder recorder(headless);
    Console console(recorder);
    try {
        console.setMode(ScreenMode::Vga16);
        QuizAnswers answers;
        runMainMenuLoop(console, kukka::originalCatalogue(), answers);
    } catch (const ScriptExhausted&) {
        // the run stops at the first wait past the script
    }
    return recorder.frames();
}

}  // namespace kukka::bench
