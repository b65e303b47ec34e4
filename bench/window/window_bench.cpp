// Frames through the window host: a whole changed 640x480 frame and the frame after one echoed key;
// the conversion alone, nearest and sharp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/recorded_run.hpp"
#include "frontends/frontend_options.hpp"
#include "frontends/window/window_host.hpp"
#include "frontends/pixels/pixel_convert.hpp"

namespace {

using kukka::Damage;
using kukka::bench::PresentedFrame;
using Clock = std::chrono::steady_clock;

// Menu at its prompt, the menu with "1" echoed, question 1 at its prompt.
const std::vector<PresentedFrame>& menuFrames() {
    static const std::vector<PresentedFrame> frames = [] {
        std::vector<PresentedFrame> f = kukka::bench::recordMenuRun("1\n");
        if (f.size() < 3) {
            std::fprintf(stderr, "window_bench: the menu run gave %zu frames, not 3\n", f.size());
            std::exit(1);
        }
        return f;
    }();
    return frames;
}

kukka::Host* windowHost() {
    static std::unique_ptr<kukka::Host> host = [] {
        std::string whyNot;
        std::unique_ptr<kukka::Host> h = kukka::makeModuleWindowHost({}, kukka::originalCatalogue().frontends,
                                                                     kukka::originalCatalogue().commandLine, whyNot);
        if (!h) std::fprintf(stderr, "window_bench: %s\n", whyNot.c_str());
        return h;
    }();
    return host.get();
}

// The host draws at most one frame per display refresh; a present that comes later than
// that draws at once, inside the call, so the time of the call is the time of the frame.
constexpr auto kPastRefresh = std::chrono::milliseconds(40);

void presentTimed(benchmark::State& state, const PresentedFrame& a, const PresentedFrame& b, const Damage& damage) {
    kukka::Host* host = windowHost();
    if (!host) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    // Show the first screen once, so the texture and palette are in place.
    Damage all;
    all.addRows(0, a.screen.geometry.height);
    all.mode = true;
    std::this_thread::sleep_for(kPastRefresh);
    host->present(a.screen, all);
    bool flip = false;
    for (auto _ : state) {
        std::this_thread::sleep_for(kPastRefresh);
        const PresentedFrame& next = flip ? a : b;
        flip = !flip;
        const auto start = Clock::now();
        host->present(next.screen, damage);
        const auto stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

// Every row changes: the menu and question 1 in turn, all 480 rows converted and uploaded.
void BM_WindowWholeFrame(benchmark::State& state) {
    const auto& f = menuFrames();
    Damage all;
    all.addRows(0, f[0].screen.geometry.height);
    presentTimed(state, f[0], f[2], all);
}
BENCHMARK(BM_WindowWholeFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

// One typed character echoed at the menu prompt: only the rows the console marked.
void BM_WindowEchoFrame(benchmark::State& state) {
    const auto& f = menuFrames();
    state.counters["rows"] = f[1].damage.endRow - f[1].damage.firstRow;
    presentTimed(state, f[0], f[1], f[1].damage);
}
BENCHMARK(BM_WindowEchoFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

// The conversion alone for a whole frame, scaled into 1280x960 memory of our own.
void BM_ConvertWholeFrame(benchmark::State& state) {
    const kukka::Display& s = menuFrames()[2].screen;
    const kukka::pixels::PackedPalette palette = kukka::pixels::rgbaPalette(s.palette);
    constexpr int kWidth = 1280, kHeight = 960;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    const kukka::pixels::PixelBuffer dest{pixels.data(), kWidth * 4, 4, kWidth, kHeight};
    const kukka::pixels::Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        kukka::pixels::convertAreaScaled(s, palette, whole, whole, dest);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertWholeFrame)->Unit(benchmark::kMicrosecond);

// The same sharp at a fractional scale: full screen on 1920x1080, the screen 1440x1080 (2.25 times).
void BM_SharpConvertWholeFrame(benchmark::State& state) {
    const kukka::Display& s = menuFrames()[2].screen;
    const kukka::pixels::PackedPalette palette = kukka::pixels::rgbaPalette(s.palette);
    constexpr int kWidth = 1440, kHeight = 1080;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    const kukka::pixels::PixelBuffer dest{pixels.data(), kWidth * 4, 4, kWidth, kHeight};
    const kukka::pixels::Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        kukka::pixels::convertAreaSharp(s, palette, whole, whole, dest);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SharpConvertWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
