// The SDL2 window as the emulated PC's monitor, keyboard and speaker.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "frontends/frontend_options.hpp"
#include "frontends/pixels/screen_painter.hpp"
#include "frontends/window/beeper.hpp"
#include "frontends/window/paste_queue.hpp"
#include "frontends/window/key_map.hpp"
#include "frontends/window/stale_wakeup.hpp"
#include "texts/texts.hpp"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace kukka::window {

class WindowHost final : public Host {
public:
    static std::unique_ptr<Host> create(const FrontendOptions& options, const FrontendTexts& texts, const CommandLineTexts& said,
                                        std::string& whyNot);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void present(const Display& screen, const Damage& damage) override;
    std::optional<KeyEvent> waitEvent(std::optional<Nanos> deadline) override;
    void beep() override;
    bool inputQueued() override;
    bool closeRequested() override;
    void startupText(std::string_view cp437) override;
    void startupLineBreak() override;
    void programEnding(const Display& screen) override;

private:
    explicit WindowHost(const FrontendTexts& texts) : texts_(texts) {}

    // Timers (window_host.cpp).
    void serviceTimers();
    std::optional<Nanos> nextTimer();
    bool cursorShown();

    // Frames (window_drawing.cpp): the window's pixels that changed, and only those sent.
    void render();
    void redrawAll();
    bool paintSurface(bool cursor);
    pixels::Size shownSize() const;
    bool send(const pixels::SentAreas& sent);

    // Events and shortcuts (window_events.cpp).
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleKeyDown(const SDL_Event& event);
    void finishBatch();
    void pushKey(const KeyEvent& key);
    void refillFromPaste();
    void requestClose();
    void toggleFullscreen();
    void copyText();
    void pasteClipboard();
    void saveSnapshot();
    void showTitleNote(const std::string& note);

    const FrontendTexts& texts_;
    std::unique_ptr<StaleWakeupGuard> staleWakeups_;  // outlives SDL's video
    SDL_Window* window_ = nullptr;
    pixels::Size drawnSize_{};  // the part of the surface the last frame drew
    bool shownAsked_ = false;   // drawnSize_ holds the window's size since its last change
    SDL_Surface* surface_ = nullptr;  // the window's own; SDL replaces it after a resize
    bool videoStarted_ = false;
    std::unique_ptr<Beeper> beeper_;

    const Display* screen_ = nullptr;
    Damage damage_;               // since the last frame shown
    pixels::ScreenPainter painter_;  // what the surface shows
    bool frameWanted_ = true;     // something new to show
    Nanos refresh_{16'666'667};
    Nanos lastFrame_{0};
    Nanos blinkEpoch_{0};
    bool cursorWasShown_ = false;
    std::optional<Nanos> titleResetAt_;

    std::deque<KeyEvent> pending_;  // keys seen, not yet handed to the console
    Nanos lastPump_{0};
    PasteQueue paste_;              // the rest of a paste, still as text
    std::deque<KeyEvent> typedDuringPaste_;  // they come after it
    LoneModifier lone_;
    bool loneReleased_ = false;     // in the batch of events being drained
    bool focusLost_ = false;
    bool closed_ = false;
};

}  // namespace kukka::window

namespace kukka {
// The window host inside the module; the executable reaches it through the loader.
std::unique_ptr<Host> makeModuleWindowHost(const FrontendOptions& options, const FrontendTexts& texts,
                                           const CommandLineTexts& said, std::string& whyNot);
}  // namespace kukka
