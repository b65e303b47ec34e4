// The browser page as the emulated PC's monitor, keyboard and speaker.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/display.hpp"
#include "console/host.hpp"
#include "frontends/pixels/screen_painter.hpp"

namespace kukka::web {

class WebHost final : public Host {
public:
    void present(const Display& screen, const Damage& damage) override;
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override;
    Nanos now() override;
    double secondsSinceMidnight() override;
    void beep() override;
    void programEnding(const Display& screen) override;

    // Between runs of the program (app/web_main.cpp).
    void beginRun();
    // A new picture asked for the program to start again at once.
    bool restartWanted() const { return restartWanted_; }
    // The last screen stays, with a line saying the program ended, until a key,
    // a tap or a new picture.
    void waitAfterEnd();

    // For the page's buttons and shortcuts, while the program waits.
    std::string screenText() const;
    std::string screenId() const;
    // The screen at its own size, four bytes a pixel (R, G, B, A).
    const std::vector<std::uint8_t>& snapshot();
    int snapshotWidth() const;
    int snapshotHeight() const;

private:
    BeepPacer beeps_;  // a flood of refused keys makes one sound, not one each
    void drain();
    void handlePageEvent(int kind, Nanos at);
    std::optional<Nanos> blinkDue();
    bool cursorShown();
    void render();
    void redrawAll();
    void send(const pixels::Rect& area);
    void settle();
    bool handBlinkToPage(Nanos firstTurn);
    void takeBlinkFromPage();
    pixels::Rect paintCursor(bool shown);

    const Display* screen_ = nullptr;
    Display shown_;                   // the screen as the canvas shows it; kept once the program's is gone
    Damage damage_;
    pixels::ScreenPainter painter_;    // what the canvas shows
    std::vector<std::uint8_t> canvas_; // the canvas's pixels, RGBA
    pixels::Size size_;
    bool frameWanted_ = true;
    Nanos lastFrame_{-1'000'000'000};
    static constexpr Nanos kRefresh{16'666'667};  // one frame of a usual display at most
    Nanos blinkEpoch_{0};
    bool cursorWasShown_ = false;
    std::vector<std::uint8_t> snapshot_;
    std::vector<std::uint8_t> blinkShown_, blinkOther_;  // the cursor's area, as shown and turned over

    // What the page's text mirror shows, its lines, and the screen it last announced.
    std::string mirrored_;
    std::vector<std::string> shownLines_;
    std::optional<ScreenId> announced_;

    std::deque<KeyEvent> pending_;
    bool restartWanted_ = false;
};

}  // namespace kukka::web
