// In-process figures on the headless host: the opening picture and a whole quiz.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "program/main_menu.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "program/picture/picture_check.hpp"
#include "program/picture/picture_display.hpp"
#include "program/quiz/quiz_answers.hpp"

#ifndef KUKKA_ASSETS_DIR
#error "KUKKA_ASSETS_DIR must name the folder of the sample picture"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using kukka::operator""_cp;

// The worked-example answers, from the menu's "1" to the result screen.
constexpr const char* kQuizKeys = "1\n1\n1\n1\n2\n1\n2\n2\n3\n2\n1\n2\n";

// Notes when the program first and last presented, that is, began to wait.
class PresentClock final : public kukka::Host {
public:
    explicit PresentClock(kukka::HeadlessHost& inner) : inner_(inner) {}
    Clock::time_point firstPresent() const { return first_; }
    Clock::time_point lastPresent() const { return last_; }

    void present(const kukka::Display& screen, const kukka::Damage& damage) override {
        last_ = Clock::now();
        if (first_ == Clock::time_point{}) first_ = last_;
        inner_.present(screen, damage);
    }
    std::optional<kukka::KeyEvent> waitEvent(std::optional<kukka::Nanos> deadline) override {
        return inner_.waitEvent(deadline);
    }
    kukka::Nanos now() override { return inner_.now(); }
    double secondsSinceMidnight() override { return inner_.secondsSinceMidnight(); }
    void beep() override { inner_.beep(); }

private:
    kukka::HeadlessHost& inner_;
    Clock::time_point first_{};
    Clock::time_point last_{};
};

// The result screen, once its title is drawn.
bool showsResult(const kukka::Display& screen) {
    return screen.mode == kukka::ScreenMode::Vga16 && screen.screenId.kind == kukka::ScreenKind::Result &&
           screen.rowText(1).find_first_not_of(' ') != std::string::npos;
}

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// showPicture alone: from its call to the present that begins the hold (palette, name,
// 64,000 pixels through BinaryFile). The file check and its report come first, untimed.
void BM_ShowPicture(benchmark::State& state) {
    std::filesystem::current_path(KUKKA_ASSETS_DIR);
    for (auto _ : state) {
        kukka::HeadlessHost report;
        report.setRecording(false);
        report.setDamageCheck(false);
        report.type("\n");
        kukka::Console reportConsole(report);
        kukka::OpenPicture picture = kukka::checkPictureFile(reportConsole, kukka::originalCatalogue());

        // A console of its own, so the report's wait is not counted.
        kukka::HeadlessHost host;
        host.setRecording(false);
        host.setDamageCheck(false);
        PresentClock clock(host);
        kukka::Console console(clock);
        const Clock::time_point start = Clock::now();
        kukka::showPicture(console, kukka::originalCatalogue(), picture.header, picture.file, picture.name);  // the hold times out
        if (console.mode() != kukka::ScreenMode::Vga256 || clock.firstPresent() < start) {
            state.SkipWithError("the picture did not reach its hold");
            break;
        }
        state.SetIterationTime(seconds(start, clock.firstPresent()));
        benchmark::DoNotOptimize(console.screen().pixels.data());
    }
}
BENCHMARK(BM_ShowPicture)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From drawing the menu to the result screen's wait, with the worked-example answers.
void BM_WholeQuiz(benchmark::State& state) {
    for (auto _ : state) {
        kukka::HeadlessHost host;
        host.setRecording(false);
        host.setDamageCheck(false);
        host.type(kQuizKeys);
        PresentClock clock(host);
        kukka::Console console(clock);
        const Clock::time_point start = Clock::now();
        try {
            console.setMode(kukka::ScreenMode::Vga16);
            kukka::QuizAnswers answers;
            kukka::runMainMenuLoop(console, kukka::originalCatalogue(), answers);
        } catch (const kukka::ScriptExhausted&) {
        }
        if (host.scriptLeft() != 0 || !showsResult(console.screen())) {
            state.SkipWithError("the quiz did not reach the result screen");
            break;
        }
        state.SetIterationTime(seconds(start, clock.lastPresent()));
        benchmark::DoNotOptimize(console.screen().pixels.data());
    }
}
BENCHMARK(BM_WholeQuiz)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same quiz with everything around it: a new host and console, and runHeadless's
// copy of the final screen. Shows what the loop itself costs.
void BM_WholeQuizWithSetup(benchmark::State& state) {
    for (auto _ : state) {
        kukka::HeadlessHost host;
        host.setRecording(false);
        host.setDamageCheck(false);
        host.type(kQuizKeys);
        kukka::runHeadless(host, [](kukka::Console& console) {
            console.setMode(kukka::ScreenMode::Vga16);
            kukka::QuizAnswers answers;
            kukka::runMainMenuLoop(console, kukka::originalCatalogue(), answers);
        });
        benchmark::DoNotOptimize(host.lastScreen());
    }
}
BENCHMARK(BM_WholeQuizWithSetup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
