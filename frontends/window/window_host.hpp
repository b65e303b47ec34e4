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
#include "frontends/frontend.hpp"
#include "frontends/pixels/frame_convert.hpp"
#include "frontends/window/beeper.hpp"
#include "frontends/window/paste_queue.hpp"
#include "frontends/window/key_map.hpp"
#include "frontends/window/stale_wakeup.hpp"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace kukka::window {

class WindowHost final : public Host {
public:
    static std::unique_ptr<Host> create(const FrontendOptions& options, std::string& whyNot);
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
    WindowHost() = default;

    // Timers (window_host.cpp).
    void serviceTimers();
    std::optional<Nanos> nextTimer();
    bool cursorShown();

    // Frames (window_frame.cpp): the window's pixels that changed, and only those sent.
    struct SentAreas {  // window pixels a frame changed; every one of them when whole
        bool whole = false;
        std::array<pixels::Rect, 3> areas{};
        int count = 0;
        void add(const pixels::Rect& area) { areas[static_cast<std::size_t>(count++)] = area; }
    };
    void render();
    void redrawAll();
    bool drawFrame(bool cursor);
    void updatePalette();
    std::optional<pixels::Rect> cursorArea(bool cursor, const pixels::Rect& viewport) const;
    void drawWhole(const pixels::PixelBuffer& buffer, const pixels::Rect& viewport);
    pixels::Rect drawChanges(const pixels::PixelBuffer& buffer, const pixels::Rect& viewport,
                             const std::optional<pixels::Rect>& cursor, SentAreas& sent);
    void drawCursor(const std::optional<pixels::Rect>& cursor, std::uint32_t value, const pixels::Rect& band,
                    SentAreas& sent);
    bool send(const SentAreas& sent);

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

    std::unique_ptr<StaleWakeupGuard> staleWakeups_;  // outlives SDL's video
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own; SDL replaces it after a resize
    bool videoStarted_ = false;
    std::unique_ptr<Beeper> beeper_;

    const Display* screen_ = nullptr;
    Damage damage_;               // since the last frame shown
    bool fullRedraw_ = true;      // the window shows nothing of this screen yet
    bool frameWanted_ = true;     // something new to show
    pixels::PackedPalette palette_{};     // in the surface's pixel format
    std::vector<std::uint8_t> shown_;  // the screen's pixels as the window shows them
    std::optional<pixels::Rect> cursorDrawn_;  // where the window shows the cursor, in its pixels
    std::uint32_t cursorValue_ = 0;    // and in which packed colour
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
std::unique_ptr<Host> makeModuleWindowHost(const FrontendOptions& options, std::string& whyNot);
}  // namespace kukka
