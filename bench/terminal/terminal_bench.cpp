// The terminal frontend's work for the menu: a whole redraw from a cleared screen, and one echoed key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/recorded_run.hpp"
#include "frontends/terminal/graphics_strategy.hpp"
#include "frontends/headless/headless_host.hpp"
#include "console/console.hpp"
#include "frontends/terminal/terminal_layout.hpp"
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
    explicit Drawer(ColourDepth depth) : Drawer(TerminalCapabilities{Drawing::Symbols, depth, 256, std::nullopt}) {}
    explicit Drawer(const TerminalCapabilities& caps) : caps_(caps), strategy_(makeGraphicsStrategy(caps)) {}

    // A whole redraw brings the images too, as after the host's clear.
    std::string draw(const Display& screen, bool whole, int firstRow, int endRow) {
        const TerminalLayout layout = terminalLayout(screen.mode, kTermCols, kTermRows, caps_);
        if (whole) renderer_.reset();
        strategy_->drawCells(screen, layout, whole, firstRow, endRow, graphics_);
        composeCells(screen, layout, caps_.depth, graphics_, cells_);
        const std::string images = whole ? strategy_->images(screen, layout) : std::string();
        return renderer_.update(cells_, cursorFor(screen, layout), images);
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
    TerminalCapabilities caps_;
    std::unique_ptr<GraphicsStrategy> strategy_;
    TerminalRenderer renderer_;
    CellGrid graphics_;
    CellGrid cells_;
};

ColourDepth depthOf(const benchmark::State& state) {
    return state.range(0) != 0 ? ColourDepth::TrueColour : ColourDepth::Indexed256;
}

// Whole redraws of one screen, with the bytes of one.
void redrawWhole(benchmark::State& state, Drawer& drawer, const Display& screen) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = drawer.drawWhole(screen);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The whole menu onto a cleared terminal of 80x30, as after a resize.
void BM_TerminalMenuRedraw(benchmark::State& state) {
    const Display& menu = menuFrames()[0].screen;
    Drawer drawer(depthOf(state));
    redrawWhole(state, drawer, menu);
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

// Cells of 9x18 pixels, as kitty's and xterm's usual fonts have.
TerminalCapabilities pixelCaps(Drawing drawing) {
    return TerminalCapabilities{drawing, ColourDepth::TrueColour, 256, kukka::term::PixelSize{9, 18}, std::nullopt};
}

// The whole menu with its frame as sixel images, onto a cleared terminal of 80x30.
void BM_TerminalMenuRedrawSixel(benchmark::State& state) {
    const Display& menu = menuFrames()[0].screen;
    Drawer drawer(pixelCaps(Drawing::Sixel));
    redrawWhole(state, drawer, menu);
}
BENCHMARK(BM_TerminalMenuRedrawSixel)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// A 320x200 picture of all 256 colours in bands and noise, on its 256-colour screen.
const Display& pictureScreen() {
    static const Display screen = [] {
        kukka::HeadlessHost host;
        host.type("x");
        kukka::runHeadless(host, [](kukka::Console& c) {
            c.setMode(kukka::ScreenMode::Vga256);
            for (int i = 0; i < 256; ++i) c.setPaletteEntry(i, i % 64, (i * 3) % 64, (255 - i) % 64);
            unsigned seed = 1;
            for (int p = 0; p < 320 * 200; ++p) {
                seed = seed * 1103515245u + 12345u;
                c.pokeVideo(p, static_cast<std::uint8_t>((p % 320 + p / 320) / 2 + (seed >> 28)));
            }
            c.sleepSeconds(0);
        });
        return host.frames().back();
    }();
    return screen;
}

// The picture shown at 4:3 in 80x30 cells: 0 symbols, 1 sixel, 2 kitty.
void BM_TerminalPicture(benchmark::State& state) {
    const Drawing drawing = state.range(0) == 0 ? Drawing::Symbols : state.range(0) == 1 ? Drawing::Sixel : Drawing::Kitty;
    Drawer drawer(drawing == Drawing::Symbols ? TerminalCapabilities{Drawing::Symbols, ColourDepth::TrueColour, 256,
                                                                     std::nullopt}
                                              : pixelCaps(drawing));
    redrawWhole(state, drawer, pictureScreen());
}
BENCHMARK(BM_TerminalPicture)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("drawing")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
