// The web host's frames, waits and keys; the page's side is in web_library.js.
#include "frontends/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string_view>
#include <string>

#include "frontends/common/screen_text.hpp"
#include "frontends/web/canvas_pixels.hpp"
#include "frontends/web/page_events.hpp"
#include "frontends/window/key_map.hpp"
#include "frontends/window/window_text.hpp"

extern "C" {
// Suspends the program until a page event or the timeout (negative: none). Gives how
// many times the page turned the cursor over meanwhile, by kukka_web_blink's patches.
int kukka_web_wait(double timeoutMs);
// For the next wait only: the page turns the cursor's area over itself, from the patch
// shown now to the other one and back, the first time at firstMs (the page's clock),
// then every periodMs, without waking the program.
void kukka_web_blink(int x, int y, int width, int height, const std::uint8_t* shown, const std::uint8_t* other,
                     double firstMs, double periodMs);
// The next page event's kind and time, or -1 when there is none.
int kukka_web_next_event(double* atMs);
// The text of the event last taken (UTF-8); the length it needs.
int kukka_web_event_text(char* buffer, int capacity);
void kukka_web_canvas_size(int* width, int* height);
void kukka_web_blit(const std::uint8_t* rgba, int width, int height, int x, int y, int areaWidth, int areaHeight);
void kukka_web_beep();
double kukka_web_seconds_since_midnight();
void kukka_web_show_ended(int shown);
// The screen's text for the page's mirror (UTF-8 rows), and what of it to say now (none: empty).
void kukka_web_show_screen_text(const char* kind, int number, const char* text, const char* said);
// Whether the user asked for less motion: the input cursor then stays on.
int kukka_web_steady_cursor();
}

namespace kukka::web {

namespace {
constexpr Nanos kBlinkHalfPeriod = std::chrono::milliseconds(533);  // as the window blinks

Nanos fromMs(double ms) { return Nanos(static_cast<std::int64_t>(std::llround(ms * 1e6))); }

// The page writes the text only when it fits with its terminating zero.
std::string eventText() {
    std::string text(256, '\0');
    int needed = kukka_web_event_text(text.data(), static_cast<int>(text.size()));
    if (needed + 1 > static_cast<int>(text.size())) {
        text.resize(static_cast<std::size_t>(needed) + 1);
        needed = kukka_web_event_text(text.data(), needed + 1);
    }
    text.resize(static_cast<std::size_t>(std::max(needed, 0)));
    return text;
}

// Opaque black whose bytes in memory are R, G, B, A, as the canvas holds it.
const std::uint32_t kBlack = pixels::rgbaPalette({})[0];
}  // namespace

void WebHost::present(const Display& screen, const Damage& damage) {
    screen_ = &screen;
    damage_.merge(damage);
    blinkEpoch_ = now();  // the cursor shows steadily while keys come in
    frameWanted_ = true;
}

std::optional<KeyEvent> WebHost::waitEvent(std::optional<Nanos> deadline) {
    for (;;) {
        drain();
        if (!pending_.empty()) {
            const KeyEvent key = pending_.front();
            pending_.pop_front();
            return key;
        }
        const Nanos t = now();
        if (cursorShown() != cursorWasShown_) frameWanted_ = true;
        if (frameWanted_ && t >= lastFrame_ + kRefresh) render();
        if (deadline && t >= *deadline) return std::nullopt;
        std::optional<Nanos> wake = deadline;
        auto consider = [&wake](std::optional<Nanos> at) {
            if (at && (!wake || *at < *wake)) wake = at;
        };
        // With nothing to draw but the blink, the page blinks: the program sleeps through it.
        const std::optional<Nanos> blink = blinkDue();
        const bool pageBlinks = blink && !frameWanted_ && handBlinkToPage(*blink);
        if (!pageBlinks) consider(blink);
        if (frameWanted_) consider(lastFrame_ + kRefresh);
        // The browser's timers take whole milliseconds, cut down: a wait of 12.7 would end
        // before its moment and come back for a wait of nothing. One millisecond past it
        // costs nothing seen and spares that wake-up.
        double timeoutMs = -1;
        if (wake) timeoutMs = std::ceil(std::max(0.0, static_cast<double>((*wake - t).count()) / 1e6)) + 1;
        settle();
        const int turns = kukka_web_wait(timeoutMs);
        if (pageBlinks && turns % 2 != 0) takeBlinkFromPage();
    }
}

// The cursor's area as the canvas shows it and as it shows it turned over, both from
// the painter, so the page's blink puts exactly the frames the program would draw.
bool WebHost::handBlinkToPage(Nanos firstTurn) {
    if (!screen_ || size_.width <= 0 || canvas_.size() != static_cast<std::size_t>(size_.width) *
                                                           static_cast<std::size_t>(size_.height) * 4)
        return false;
    const pixels::Rect area = paintCursor(!cursorWasShown_);
    const pixels::Rect back = paintCursor(cursorWasShown_);
    if (area.width <= 0 || area != back) {
        // More than the underline was drawn (a whole frame): it goes out the usual way.
        if (area.width > 0 || back.width > 0) redrawAll();
        return false;
    }
    const auto copy = [&](std::vector<std::uint8_t>& patch) {
        patch.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4);
        const std::size_t rowBytes = static_cast<std::size_t>(area.width) * 4;
        for (int row = 0; row < area.height; ++row)
            std::copy_n(canvas_.begin() + ((static_cast<std::ptrdiff_t>(area.y) + row) * size_.width + area.x) * 4,
                        rowBytes, patch.begin() + static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(rowBytes));
    };
    copy(blinkShown_);
    paintCursor(!cursorWasShown_);
    copy(blinkOther_);
    paintCursor(cursorWasShown_);
    kukka_web_blink(area.x, area.y, area.width, area.height, blinkShown_.data(), blinkOther_.data(),
                    static_cast<double>(firstTurn.count()) / 1e6, static_cast<double>(kBlinkHalfPeriod.count()) / 1e6);
    return true;
}

// The page left the cursor turned over: the painter and the canvas's copy follow it.
void WebHost::takeBlinkFromPage() {
    cursorWasShown_ = !cursorWasShown_;
    paintCursor(cursorWasShown_);
}

// Draws the cursor shown or not into the canvas's copy, nothing else; gives the area
// that changed (empty when none did, or the whole canvas).
pixels::Rect WebHost::paintCursor(bool shown) {
    const Display& s = *screen_;
    const pixels::PixelBuffer buffer{canvas_.data(), size_.width * 4, 4, size_.width, size_.height};
    const pixels::SentAreas sent = painter_.paint(&s, Damage{}, pixels::rgbaPalette(s.palette), kBlack, shown, buffer);
    if (sent.whole) return {0, 0, size_.width, size_.height};
    if (sent.count != 1) return {};
    return sent.areas[0];
}

Nanos WebHost::now() { return fromMs(emscripten_get_now()); }

double WebHost::secondsSinceMidnight() { return kukka_web_seconds_since_midnight(); }

void WebHost::beep() {
    if (beeps_.allow(now())) kukka_web_beep();
}

// The end's return to the start-up text screen blanks it: the screen before, such as
// the farewell, is the last one the user saw, and stays. Last words stay too.
void WebHost::programEnding(const Display& screen) {
    if (screen_ && window::keepWindowAtEnd(screen, false, false)) {
        screen_ = &screen;
        render();
    }
    if (screen_ != &shown_) shown_.pixels = painter_.shownPixels();
    screen_ = &shown_;
    frameWanted_ = false;
}

void WebHost::beginRun() {
    restartWanted_ = false;
    pending_.clear();
    mirrored_.clear();
    shownLines_.clear();
    announced_.reset();
    kukka_web_show_ended(0);
    redrawAll();
}

void WebHost::waitAfterEnd() {
    kukka_web_show_ended(1);
    const Nanos shownAt = now();
    for (;;) {
        const std::optional<KeyEvent> key = waitEvent(std::nullopt);
        if (restartWanted_) return;
        if (key && key->kind != KeyEvent::Kind::Modifier && key->at >= shownAt) return;
    }
}

std::string WebHost::screenText() const {
    return screen_ ? window::screenClipboardText(*screen_) : std::string();
}

std::string WebHost::screenId() const {
    if (!screen_) return std::string();
    std::string id(screenKindName(screen_->screenId.kind));
    if (screen_->screenId.number != 0) id += ' ' + std::to_string(screen_->screenId.number);
    return id;
}

const std::vector<std::uint8_t>& WebHost::snapshot() {
    snapshot_.clear();
    if (screen_) drawOwnSize(*screen_, snapshot_);
    return snapshot_;
}

int WebHost::snapshotWidth() const { return screen_ ? screen_->geometry.width : 0; }
int WebHost::snapshotHeight() const { return screen_ ? screen_->geometry.height : 0; }

void WebHost::drain() {
    double atMs = 0;
    for (int kind; (kind = kukka_web_next_event(&atMs)) >= 0;) handlePageEvent(kind, fromMs(atMs));
}

void WebHost::handlePageEvent(int kind, Nanos at) {
    switch (static_cast<PageEvent>(kind)) {
    case PageEvent::Text:
        for (const KeyEvent& key : window::textKeys(eventText(), at)) pending_.push_back(key);
        break;
    case PageEvent::Paste:
        for (const KeyEvent& key : window::pasteKeys(eventText(), at)) pending_.push_back(key);
        break;
    case PageEvent::Enter: pending_.push_back(KeyEvent::of(KeyEvent::Kind::Enter, at)); break;
    case PageEvent::Backspace: pending_.push_back(KeyEvent::of(KeyEvent::Kind::Backspace, at)); break;
    case PageEvent::Other: pending_.push_back(KeyEvent::of(KeyEvent::Kind::Other, at)); break;
    case PageEvent::Tap: {
        // A line being read ignores an Other key, so a tap never sends an empty answer.
        const bool enter = screen_ && screen_->enterAwaited && !screen_->lineInputActive;
        pending_.push_back(KeyEvent::of(enter ? KeyEvent::Kind::Enter : KeyEvent::Kind::Other, at));
        break;
    }
    case PageEvent::Modifier: pending_.push_back(KeyEvent::of(KeyEvent::Kind::Modifier, at)); break;
    case PageEvent::Resize: redrawAll(); break;
    case PageEvent::Restart:
        // The new picture outranks whatever is still queued.
        restartWanted_ = true;
        pending_.clear();
        pending_.push_back(KeyEvent::of(KeyEvent::Kind::Close, at));
        break;
    }
}

bool WebHost::cursorShown() {
    if (!screen_ || !screen_->lineInputActive) return false;
    if (kukka_web_steady_cursor()) return true;
    return ((now() - blinkEpoch_) / kBlinkHalfPeriod) % 2 == 0;
}

// The blink is a timer only while a line is being read.
std::optional<Nanos> WebHost::blinkDue() {
    if (!screen_ || !screen_->lineInputActive || kukka_web_steady_cursor()) return std::nullopt;
    const auto halves = (now() - blinkEpoch_) / kBlinkHalfPeriod;
    return blinkEpoch_ + (halves + 1) * kBlinkHalfPeriod;
}

void WebHost::redrawAll() {
    painter_.redrawAll();
    frameWanted_ = true;
}

void WebHost::render() {
    lastFrame_ = now();
    frameWanted_ = false;
    const bool cursor = cursorShown();
    cursorWasShown_ = cursor;
    int width = 0, height = 0;
    kukka_web_canvas_size(&width, &height);
    if (width != size_.width || height != size_.height) {
        size_ = {width, height};
        canvas_.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4,
                       0);
        painter_.redrawAll();
    }
    if (!screen_ || width <= 0 || height <= 0) return;
    const Display& s = *screen_;
    if (s.pixels.size() != static_cast<std::size_t>(s.geometry.width) * static_cast<std::size_t>(s.geometry.height)) return;
    const pixels::PixelBuffer buffer{canvas_.data(), width * 4, 4, width, height};
    const pixels::PackedPalette palette = pixels::rgbaPalette(s.palette);
    const pixels::SentAreas sent = painter_.paint(&s, damage_, palette, kBlack, cursor, buffer);
    damage_ = Damage{};
    if (sent.whole) send({0, 0, width, height});
    for (int i = 0; i < sent.count; ++i) send(sent.areas[static_cast<std::size_t>(i)]);
    if (&s != &shown_) {
        shown_.mode = s.mode;
        shown_.geometry = s.geometry;
        shown_.screenId = s.screenId;
        shown_.palette = s.palette;
        shown_.cells = s.cells;
        shown_.cursorRow = s.cursorRow;
        shown_.cursorCol = s.cursorCol;
        shown_.foreground = s.foreground;
        shown_.lineInputActive = false;
    }
}

// The program waits: the mirror follows the screen (its lines, the graphics in words).
// A screen new since the last announcement is said whole now that it has settled; on
// the same screen only lines it did not show before (a refused answer's), never the
// row being typed on, which the reader echoes itself. A flood of screens with keys
// still queued never waits, so only the last of it is said.
void WebHost::settle() {
    if (!screen_ || screen_ == &shown_) return;  // the program has ended; its last screen stays
    const Display& s = *screen_;
    const std::vector<ScreenLine> lines = screenLines(s);
    std::string text;
    for (const ScreenLine& line : lines) text += line.text + '\n';
    const bool newScreen = announced_ != s.screenId;
    if (!newScreen && text == mirrored_) return;
    std::map<std::string_view, int> before;  // the lines shown so far, each as often as it stood there
    if (!newScreen)
        for (const std::string& line : shownLines_) ++before[line];
    std::string said;
    for (const ScreenLine& line : lines) {
        if (!newScreen && s.lineInputActive && line.row == s.cursorRow) continue;
        if (const auto seen = before.find(line.text); seen != before.end() && seen->second > 0) {
            --seen->second;
            continue;
        }
        said += line.text + '\n';
    }
    shownLines_.clear();
    for (const ScreenLine& line : lines) shownLines_.push_back(line.text);
    mirrored_ = std::move(text);
    announced_ = s.screenId;
    kukka_web_show_screen_text(std::string(screenKindName(s.screenId.kind)).c_str(), s.screenId.number, mirrored_.c_str(),
                               said.c_str());
}

void WebHost::send(const pixels::Rect& area) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, size_.width), y1 = std::min(area.y + area.height, size_.height);
    if (x1 <= x0 || y1 <= y0) return;
    kukka_web_blit(canvas_.data(), size_.width, size_.height, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace kukka::web
