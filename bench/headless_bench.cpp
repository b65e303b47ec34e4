// In-process figures on the headless host: the opening picture and a whole quiz.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/main_menu.hpp"
#include "frontends/headless/headless_host.hpp"
#include "picture/picture_check.hpp"
#include "picture/picture_display.hpp"
#include "quiz/quiz_answers.hpp"

#ifndef KUKKA_ASSETS_DIR
#error "KUKKA_ASSETS_DIR must name the folder of the sample picture"
#endif

namespace {

// showPicture of the sample picture: palette, 64,000 pixels through BinaryFile, up to the hold.
void BM_ShowPicture(benchmark::State& state) {
    std::filesystem::current_path(KUKKA_ASSETS_DIR);
    for (auto _ : state) {
        kukka::HeadlessHost host;
        host.setRecording(false);
        host.type("\n").modifier();  // Enter after the report; a key ends the hold
        kukka::runHeadless(host, [](kukka::Console& console) {
            kukka::OpenPicture picture = kukka::checkPictureFile(console);
            kukka::showPicture(console, picture.header, picture.file, picture.name);
        });
        benchmark::DoNotOptimize(host.lastScreen());
    }
}
BENCHMARK(BM_ShowPicture)->Unit(benchmark::kMicrosecond);

// From the menu prompt to the result screen's wait, with the worked-example answers.
void BM_WholeQuiz(benchmark::State& state) {
    for (auto _ : state) {
        kukka::HeadlessHost host;
        host.setRecording(false);
        host.type("1\n1\n1\n1\n2\n1\n2\n2\n3\n2\n1\n2\n");
        kukka::runHeadless(host, [](kukka::Console& console) {
            console.setMode(kukka::ScreenMode::Vga16);
            kukka::QuizAnswers answers;
            kukka::runMainMenuLoop(console, answers);
        });
        benchmark::DoNotOptimize(host.lastScreen());
    }
}
BENCHMARK(BM_WholeQuiz)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
