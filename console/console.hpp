// The emulated PC as the program sees it: text, drawing, keys, waits, ending.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/binary_file.hpp"
#include "console/host.hpp"
#include "console/program_end.hpp"
#include "console/random.hpp"
#include "console/display.hpp"

namespace kukka {

// One clock tick of the PC timer, 65536 / 1193182 s.
constexpr double kTickSeconds = 65536.0 / 1193182.0;
// Ticks of sleepSeconds(n): 18 n + round(n / 5).
std::int64_t sleepTicks(int seconds);
Nanos ticksToNanos(std::int64_t ticks);

// The type-ahead queue holds this many keys; one more is dropped with a beep.
constexpr std::size_t kKeyQueueCapacity = 15;
constexpr std::size_t kMaxLineLength = 255;

class Console {
public:
    explicit Console(Host& host);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Display.
    // The program names each screen as it starts drawing it; hosts read it from the display.
    void enterScreen(ScreenId id) { screen_.screenId = id; }
    void setMode(ScreenMode mode);
    void cls();
    void color(int colour);
    void locate(int row, int col);
    void printLine(std::string_view cp437 = {});
    void printInline(std::string_view cp437);
    void printNumber(std::int32_t value);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawCircle(int x, int y, double radius);
    void setPaletteEntry(int index, int red, int green, int blue);
    void pokeVideo(int offset, int value);
    // What the graphics just drawn on text rows firstRow to lastRow show, in words.
    void describeGraphics(int firstRow, int lastRow, std::string_view cp437);

    // Keyboard and waiting.
    std::string inputText(std::string_view prompt);
    std::int16_t inputNumber(std::string_view prompt);
    void waitForEnter();
    void sleepSeconds(int seconds);

    // Random and clock.
    void randomize(double seed) { random_.randomize(seed); }
    float rnd() { return random_.rnd(); }
    float timerSeconds();

    // Ending. Files close as the end unwinds to main (they own their handles).
    [[noreturn]] void endProgram();
    // Long work calls this now and then: Ctrl+C or a closed window ends the program at once.
    void endIfAsked();
    enum class RuntimeError { DivisionByZero, Overflow };
    [[noreturn]] void runtimeError(RuntimeError error);

    // For frontends and tests.
    const Display& screen() const { return screen_; }
    ScreenMode mode() const { return screen_.mode; }
    std::size_t queuedKeys() const { return queue_.size(); }
    // pokeVideo calls whose offset lay outside the visible frame; for tests and fuzzing.
    std::int64_t pokesOutsideFrame() const { return pokesOutsideFrame_; }

private:
    std::string readLine(std::string_view prompt);
    void putChar(std::uint8_t ch);
    void drawGlyph(int row, int col, std::uint8_t ch);
    void lineBreak();
    void scrollViewport();
    void plot(int x, int y);
    void markRows(int first, int end) { damage_.addRows(first, end); }
    void present();              // skipped during a flood, see kFloodPresentGap
    void presentNow();
    KeyEvent nextKey();          // queue first, then the host; modifiers skipped
    void enqueue(const KeyEvent& key);
    void handleClose(const KeyEvent& key);
    int columnsLeft() const;

    Host& host_;
    Display screen_;
    Damage damage_;
    std::optional<Nanos> lastPresent_;
    bool pendingWrap_ = false;
    std::deque<KeyEvent> queue_;
    Random random_;
    std::int64_t pokesOutsideFrame_ = 0;
};

}  // namespace kukka
