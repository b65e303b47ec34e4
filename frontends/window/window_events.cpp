// The window host's events: keys for the program, window shortcuts, closing.
#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "console/cp437.hpp"
#include "frontends/pixels/png_writer.hpp"
#include "frontends/snapshot_folder.hpp"
#include "frontends/window/sdl_keys.hpp"
#include "frontends/window/window_host.hpp"
#include "frontends/window/window_text.hpp"
#include "texts/text_layout.hpp"

namespace kukka::window {

namespace {
constexpr auto kTitleNoteTime = std::chrono::seconds(4);
// Keys of a paste turned from text at a time.
constexpr std::size_t kPasteSlice = 256;
// Names tried within one second before the snapshot gives up.
constexpr int kSnapshotAttempts = 1000;
}  // namespace

void WindowHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) handleEvent(event);
    finishBatch();
}

// A lone modifier's release counts only if the window kept the keyboard: losing
// focus makes SDL release every held key, and Alt+Tab is no key for the program.
void WindowHost::finishBatch() {
    if (loneReleased_ && !focusLost_) pushKey(KeyEvent::of(KeyEvent::Kind::Modifier, now()));
    loneReleased_ = false;
    focusLost_ = false;
}

void WindowHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        requestClose();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            requestClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lone_.reset();
            loneReleased_ = false;
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            surface_ = nullptr;  // SDL makes a new one of the new size
            redrawAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            redrawAll();
            break;
        default:
            break;  // focus, pointer, moves: the picture in the window stays as it is
        }
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event);
        break;
    case SDL_KEYUP:
        if (lone_.keyUp(keyOf(event.key.keysym.sym))) loneReleased_ = true;
        break;
    case SDL_TEXTINPUT:
        for (const KeyEvent& key : textKeys(event.text.text, now())) pushKey(key);
        break;
    default:
        break;
    }
}

void WindowHost::handleKeyDown(const SDL_Event& event) {
    const Key key = keyOf(event.key.keysym.sym);
    const bool repeat = event.key.repeat != 0;
    if (!repeat || !isModifier(key)) lone_.keyDown(key);
    switch (actionFor(key, modifiersOf(event.key.keysym.mod), repeat)) {
    case KeyAction::None: break;
    case KeyAction::Enter: pushKey(KeyEvent::of(KeyEvent::Kind::Enter, now())); break;
    case KeyAction::Backspace: pushKey(KeyEvent::of(KeyEvent::Kind::Backspace, now())); break;
    case KeyAction::Other: pushKey(KeyEvent::of(KeyEvent::Kind::Other, now())); break;
    case KeyAction::ToggleFullscreen: toggleFullscreen(); break;
    case KeyAction::CopyText: copyText(); break;
    case KeyAction::Paste: pasteClipboard(); break;
    case KeyAction::SaveScreenshot: saveSnapshot(); break;
    }
}

void WindowHost::pushKey(const KeyEvent& key) {
    if (closed_) return;
    if (paste_.empty()) pending_.push_back(key);
    else typedDuringPaste_.push_back(key);
}

// A few keys of a paste at a time: the clipboard's text holds the rest, and a close comes first.
void WindowHost::refillFromPaste() {
    if (!pending_.empty() || paste_.empty()) return;
    for (const KeyEvent& key : paste_.take(kPasteSlice)) pending_.push_back(key);
    if (!paste_.empty()) return;
    pending_.insert(pending_.end(), typedDuringPaste_.begin(), typedDuringPaste_.end());
    typedDuringPaste_.clear();
}

// Closing outranks whatever is still queued, such as the rest of a long paste.
void WindowHost::requestClose() {
    if (closed_) return;
    pending_.clear();
    paste_.clear();
    typedDuringPaste_.clear();
    pending_.push_back(KeyEvent::of(KeyEvent::Kind::Close, now()));
    closed_ = true;
}

void WindowHost::toggleFullscreen() {
    const bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawAll();
}

void WindowHost::copyText() {
    if (!screen_) return;
    if (SDL_SetClipboardText(screenClipboardText(*screen_).c_str()) == 0)
        showTitleNote(cp437ToUtf8(texts_.screenTextCopied));
}

void WindowHost::pasteClipboard() {
    if (!SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();
    if (!text) return;
    if (!closed_) paste_.add(text, now());
    SDL_free(text);
}

void WindowHost::saveSnapshot() {
    if (!screen_) return;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Where the user will look for it, never among the program's own files.
    const std::filesystem::path folder = snapshotFolderNow();
    // The name is taken at the moment of creation, so nothing planted under it is ever written through.
    for (int attempt = 1; attempt <= kSnapshotAttempts; ++attempt) {
        const std::string name = (folder / snapshotFileName(local, attempt)).string();
        const pixels::NewPng saved = pixels::saveNewPng(*screen_, name);
        if (saved == pixels::NewPng::NameTaken) continue;
        if (saved == pixels::NewPng::Saved) {
            showTitleNote(fillIn(cp437ToUtf8(texts_.snapshotSaved), {name}));
            return;
        }
        break;
    }
    showTitleNote(cp437ToUtf8(texts_.snapshotFailed));
}

void WindowHost::showTitleNote(const std::string& note) {
    // Plain ASCII: window titles outside a UTF-8 locale lose anything else.
    const FrontendTexts& t = texts_;
    SDL_SetWindowTitle(window_, fillIn(cp437ToUtf8(t.windowNote), {cp437ToUtf8(t.windowTitle), note}).c_str());
    titleResetAt_ = now() + kTitleNoteTime;
}

}  // namespace kukka::window
