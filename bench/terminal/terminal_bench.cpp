// The terminal frontend's work for the menu: a whole redraw from a cleared screen, and one echoed key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/recorded_run.hpp"
#include "frontends/terminal/symbol_strategy.hpp"
#include "frontends/terminal/terminal_frame.hpp"
#include "frontends/terminal/terminal_renderer.hpp"

namespace {

using kukka::Display;
using kukka::bench::PresentedFrame;
using namespace kukka::term;

constexpr int kTermCols = 80;
constexpr int kTermRows = 30;

// Menu at its prompt, then the menu with "1" echoed.
const std::vector<PresentedFrame>& menuFrames() {
    static const std::vector<PresentedFrame> frames = [] {
        std::vector<PresentedFrame> f = kukka::bench::recordMenuRun("1");
        if (f.size() < 2) {
            std::fprintf(stderr, "terminal_bench: the menu run gave %zu frames, not 2\n", f.size());
            std::exit(1);
        }
        return f;
    }();
    return frames;
}

// What the terminal host does for a screen drawn with symbols: the graphics cells of the
// changed rows, the cells composed over them, and the renderer's bytes.
class Drawer {
public:
    explicit Drawer(ColourDepth depth) : depth_(depth), symbols_(depth) {}

    std::string draw(const Display& screen, bool whole, int firstRow, int endRow) {
        const TerminalLayout layout = terminalLayout(screen.mode, kTermCols, kTermRows);
        if (whole) renderer_.reset();
        symbols_.drawCells(screen, layout, whole, firstRow, endRow, graphics_);
        composeFrame(screen, layout, depth_, graphics_, frame_);
        return renderer_.update(frame_, cursorFor(screen, layout));
    }

    std::string drawWhole(const Display& screen) { return draw(screen, true, 0, screen.geometry.rows); }

    // The text rows under the console's damage, as the host works them out.
    std::string drawDamage(const PresentedFrame& f) {
        const kukka::ModeGeometry& g = f.screen.geometry;
        const int first = f.damage.firstRow / g.cellHeight;
        const int end = std::min(g.rows, (f.damage.endRow + g.cellHeight - 1) / g.cellHeight);
        return draw(f.screen, false, first, end);
    }

private:
    ColourDepth depth_;
    SymbolStrategy symbols_;
    TerminalRenderer renderer_;
    TerminalFrame graphics_;
    TerminalFrame frame_;
};

ColourDepth depthOf(const benchmark::State& state) {
    return state.range(0) != 0 ? ColourDepth::TrueColour : ColourDepth::Indexed256;
}

// The whole menu onto a cleared terminal of 80x30, as after a resize.
void BM_TerminalMenuRedraw(benchmark::State& state) {
    const Display& menu = menuFrames()[0].screen;
    Drawer drawer(depthOf(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = drawer.drawWhole(menu);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// The CPU column counts every thread of the process, should a library start any.
BENCHMARK(BM_TerminalMenuRedraw)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("truecolour")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One character typed at the menu prompt and erased again: the bytes of each echo.
void BM_TerminalEcho(benchmark::State& state) {
    const auto& f = menuFrames();
    Drawer drawer(depthOf(state));
    drawer.drawWhole(f[0].screen);
    // Erasing the "1" marks the same rows as typing it did.
    const PresentedFrame typed = f[1];
    const PresentedFrame erased{f[0].screen, f[1].damage};
    std::size_t typedBytes = 0;
    bool flip = false;
    for (auto _ : state) {
        const std::string out = drawer.drawDamage(flip ? erased : typed);
        if (!flip) typedBytes = out.size();
        flip = !flip;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(typedBytes);
}
BENCHMARK(BM_TerminalEcho)->Arg(1)->ArgName("truecolour")->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
