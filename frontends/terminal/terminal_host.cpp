// Presenting, waiting and reading keys on a real terminal; the byte work is in the renderer and decoder.
#include "frontends/terminal/terminal_host.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/cp437.hpp"
#include "frontends/terminal/locale_charset.hpp"
#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

namespace {
constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;
// How long an Esc byte waits for the rest of a key's sequence.
constexpr int kEscapeWaitMs = 40;

// How long the probe waits for the terminal's answers; every terminal nearby answers in a few ms.
constexpr int kProbeWaitMs = 300;
// Until then, bytes that begin like an answer are one, whatever the gaps between them (a slow line).
constexpr auto kAnswerBound = std::chrono::seconds(5);
// Output goes in pieces, so an end request stops a long picture on a slow line at once.
constexpr std::size_t kWritePiece = 16384;
// Once an end is asked for, output waits this long for a terminal that takes nothing, and this long in all.
constexpr auto kEndingGrace = std::chrono::milliseconds(100);
constexpr auto kEndingMost = std::chrono::milliseconds(400);

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}
}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::create(const FrontendTexts& texts, const CommandLineTexts& said, std::string& whyNot) {
    const char* termName = std::getenv("TERM");
    if (termName == nullptr || *termName == '\0' || std::strcmp(termName, "dumb") == 0) {
        whyNot = std::string(said.terminalDumb);
        return nullptr;
    }
    auto guard = TerminalGuard::acquire(kIn, kOut, said, whyNot);
    if (!guard) return nullptr;
    return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(guard), texts));
}

TerminalHost::TerminalHost(std::unique_ptr<TerminalGuard> guard, const FrontendTexts& texts)
    : guard_(std::move(guard)), reader_(*guard_, guard_->inputFd(kIn)), texts_(texts) {
    const Charset charset = localeCharset();
    renderer_.setCharset(charset);
    keyboard_.setCharset(charset);
    env_.term = envValue("TERM");
    env_.colorterm = envValue("COLORTERM");
    // tmux keeps TERM=screen for old programs; its own variable tells it apart.
    env_.gnuScreen = std::getenv("STY") != nullptr ||
                     (env_.term.rfind("screen", 0) == 0 && std::getenv("TMUX") == nullptr);
    env_.tmux = std::getenv("TMUX") != nullptr || env_.term.rfind("tmux", 0) == 0 ||
                (env_.term.rfind("screen", 0) == 0 && !env_.gnuScreen);
    env_.kitty = env_.term == "xterm-kitty" || std::getenv("KITTY_WINDOW_ID") != nullptr;
    env_.utf8 = charset == Charset::Utf8;
    readSize();
    updateCapabilities();
}

TerminalHost::~TerminalHost() {
    if (alternate_) leaveAlternate();
    flush();
    guard_.reset();
}

void TerminalHost::beep() {
    if (beeps_.allow(now())) write("\a");
}

void TerminalHost::startupText(std::string_view cp437) {
    if (!alternate_) write(encodeCp437(cp437, renderer_.charset()));
}

void TerminalHost::startupLineBreak() {
    if (!alternate_) write("\r\n");
}

void TerminalHost::programEnding(const Display&) {
    if (alternate_) leaveAlternate();
    flush();
}

void TerminalHost::present(const Display& screen, const Damage& damage) {
    last_ = &screen;
    pending_.merge(damage);
    blink_.restart(now());
    // Keys typed before the wait are read now, so their time shows they came before it.
    readInput(0);
    if (screen.mode == ScreenMode::StartupText) {
        if (alternate_) leaveAlternate();
        pending_ = Damage{};
    } else {
        if (!alternate_) enterAlternate();
        draw(screen);
    }
    flush();
}

std::optional<KeyEvent> TerminalHost::waitEvent(std::optional<Nanos> deadline) {
    flush();
    keyboard_.stamp(now());
    for (;;) {
        if (closeRequested()) return KeyEvent::of(KeyEvent::Kind::Close, now());
        // The answers' time is over: what began like one was typed.
        if (replies_.pending() && !answersDue()) keyboard_.take(replies_.flush(), now());
        if (std::optional<KeyEvent> key = keyboard_.next()) return key;
        if (keyboard_.escapePending()) {
            // An Esc waits a moment for the rest of a key's sequence; with nothing more it is the Esc key.
            if (!reader_.more(kEscapeWaitMs)) keyboard_.flushEscape(now());
            else readInput(0);
            continue;
        }
        if (cursorShown() != cursorWasShown_) {
            draw(*last_);
            cursorWasShown_ = cursorShown();
            flush();
        }
        int timeoutMs = -1;
        const Nanos t = now();
        if (deadline) {
            const Nanos left = *deadline - t;
            if (left <= Nanos{0}) {
                readInput(0);
                if (keyboard_.empty() && !closeRequested()) return std::nullopt;
                continue;
            }
            timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
        if (replies_.pending()) {
            const auto toBound = std::chrono::ceil<std::chrono::milliseconds>(answersUntil_ - t).count() + 1;
            if (timeoutMs < 0 || toBound < timeoutMs) timeoutMs = static_cast<int>(toBound);
        }
        if (alternate_ && last_ != nullptr && last_->lineInputActive) {
            const auto toBlink = std::chrono::ceil<std::chrono::milliseconds>(blink_.nextChange(t) - t).count();
            if (timeoutMs < 0 || toBlink < timeoutMs) timeoutMs = static_cast<int>(toBlink);
        }
        readInput(timeoutMs);
    }
}

bool TerminalHost::cursorShown() {
    return alternate_ && last_ != nullptr && last_->lineInputActive && blink_.shown(now());
}

bool TerminalHost::inputQueued() {
    if (keyboard_.empty()) readInput(0);
    return !keyboard_.empty() || closeRequested();
}

// Ctrl+C or an ending signal, or a terminal that went away: every wait ends.
bool TerminalHost::closeRequested() { return reader_.endRequested() || reader_.inputEnded(); }

void TerminalHost::enterAlternate() {
    guard_->setAlternateScreen(true);
    write(seq::kEnterAlternate);
    write(seq::kHideCursor);
    // Asked here, where whatever a terminal might print of a question the first clear wipes.
    if (!probed_) probe();
    alternate_ = true;
    redrawNeeded_ = true;
    renderer_.reset();
}

void TerminalHost::probe() {
    probed_ = true;
    write(probeQuestions(env_));
    flush();
    const Nanos asked = now();
    answersUntil_ = asked + kAnswerBound;
    // Keys typed meanwhile are read early only for the answers' sake: they count as read at the next wait.
    keyboard_.deferTimes(true);
    // A terminal that says nothing at all is waited for briefly; one that has begun to answer, to the end
    // of the bound, however slowly its bytes come.
    while (!replies_.replies().deviceAttributesSeen && !reader_.inputEnded() && !closeRequested()) {
        const bool answering = replies_.pending() || replies_.replies() != TerminalReplies{};
        const Nanos left = (answering ? answersUntil_ : asked + std::chrono::milliseconds(kProbeWaitMs)) - now();
        if (left <= Nanos{0}) break;
        readInput(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
    keyboard_.deferTimes(false);
    probeDone_ = true;
    updateCapabilities();
}

bool TerminalHost::answersDue() {
    return probed_ && !replies_.replies().deviceAttributesSeen && !reader_.inputEnded() && now() < answersUntil_;
}

void TerminalHost::updateCapabilities() {
    repliesUsed_ = replies_.replies();
    const TerminalCapabilities caps = detectCapabilities(env_, replies_.replies());
    if (strategy_ && caps == caps_) return;
    if (strategy_ && alternate_) write(strategy_->eraseImages());
    caps_ = caps;
    strategy_ = makeGraphicsStrategy(caps_);
    redrawNeeded_ = true;
}

void TerminalHost::leaveAlternate() {
    write(strategy_->eraseImages());
    // Cleared first: a terminal without an alternate screen (GNU screen as Debian sets it up)
    // would otherwise keep the last screen under the shell's text.
    write(seq::kResetAttributes);
    write(seq::kClearScreen);
    write(seq::kShowCursor);
    write(seq::kLeaveAlternate);
    flush();
    alternate_ = false;
    guard_->setAlternateScreen(false);
    layout_.reset();
    noticeShown_.clear();
}

void TerminalHost::draw(const Display& screen) {
    // Only the grid is clamped: the notice tells the terminal's own size.
    const TerminalLayout layout =
        terminalLayout(screen.mode, std::min(termCols_, kMostCols), std::min(termRows_, kMostRows), caps_);
    if (!layout.fits) {
        // Written again whenever its words change: a resize or another screen behind it.
        std::vector<std::string> notice = sizeNotice(texts_, layout, termCols_, termRows_);
        if (notice != noticeShown_) {
            write(strategy_->eraseImages());
            write(renderer_.notice(notice));
            noticeShown_ = std::move(notice);
        }
        redrawNeeded_ = true;  // damage keeps piling up until the whole screen can show
        return;
    }
    noticeShown_.clear();
    const bool layoutChanged = !layout_ || layout_->termCols != layout.termCols || layout_->termRows != layout.termRows ||
                               layout_->cols != layout.cols || layout_->rows != layout.rows;
    // New images need a cleared screen: old ones would show through where the new leave room.
    const bool imagesChanged = strategy_->imagesChanged(screen);
    const bool clear = redrawNeeded_ || layoutChanged || pending_.mode || imagesChanged;
    const bool all = clear || pending_.palette;
    const ModeGeometry& g = screen.geometry;
    const int firstRow = pending_.firstRow / g.cellHeight;
    const int endRow = pending_.firstRow < pending_.endRow
                           ? std::min(g.rows, (pending_.endRow + g.cellHeight - 1) / g.cellHeight)
                           : firstRow;
    strategy_->drawCells(screen, layout, all, firstRow, endRow, graphics_);
    composeCells(screen, layout, caps_.depth, graphics_, cells_);
    std::string images;
    if (clear) {
        write(strategy_->eraseImages());
        renderer_.reset();
        images = strategy_->images(screen, layout);
    }
    // The terminal's own cursor stays hidden: its look and colour differ from one terminal to the next.
    const bool cursor = cursorShown();
    if (cursor) drawInputCursor(screen, cursorFor(screen, layout), caps_.depth, cells_);
    cursorWasShown_ = cursor;
    // Past the drawn grid the terminal shows the clear's background already: the grid's margin
    // is left to the clear as well, so the bytes go with the screen rather than the terminal.
    std::optional<TerminalRenderer::Area> shown;
    if (termCols_ > kMostCols || termRows_ > kMostRows) shown = TerminalRenderer::Area{layout.top, layout.left, layout.rows, layout.cols};
    write(renderer_.update(cells_, CursorWish{}, images, shown));
    pending_ = Damage{};
    redrawNeeded_ = false;
    layout_ = layout;
}

void TerminalHost::readSize() {
    winsize ws{};
    if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
    termCols_ = ws.ws_col;
    termRows_ = ws.ws_row;
    env_.cols = ws.ws_col;
    env_.rows = ws.ws_row;
    env_.xpixel = ws.ws_xpixel;
    env_.ypixel = ws.ws_ypixel;
}

void TerminalHost::handleSignals(std::string_view signals) {
    for (const char signal : signals) {
        if (signal == kSignalEnd) {
            continue;  // guard_->endRequested() says so already; the byte only woke the poll
        } else if (signal == kSignalResize || signal == kSignalContinue) {
            // After a stop the shell has had the screen: everything is drawn again.
            readSize();
            updateCapabilities();  // the cell size may come from the window's size
            redrawNeeded_ = true;
        }
    }
    if (redrawNeeded_ && alternate_ && last_ != nullptr && last_->mode != ScreenMode::StartupText) {
        draw(*last_);
        flush();
    }
}

void TerminalHost::takeInput() {
    // Everything the terminal has is read now, so a Ctrl+C behind a paste is seen as it comes.
    for (;;) {
        const std::string_view bytes = reader_.read(std::min(std::size_t{1} << 16, keyboard_.room()));
        if (bytes.empty()) return;  // the terminal went away: closeRequested ends every wait
        keyboard_.take(replies_.feed(bytes), now());
        if (keyboard_.room() == 0) break;
        // While answers are due, a gap in one is only a slow line: its start waits for the rest.
        const bool typed = replies_.pending() && !answersDue();
        if (reader_.more(typed ? kEscapeWaitMs : 0)) continue;
        // Nothing more came: what was held back as the start of an answer was typed.
        if (typed) keyboard_.take(replies_.flush(), now());
        break;
    }
}

bool TerminalHost::readInput(int timeoutMs) {
    // Signals that came while output waited for room: handled now, and nothing more is waited for.
    const bool held = !heldSignals_.empty();
    if (held) {
        handleSignals(std::exchange(heldSignals_, std::string()));
        timeoutMs = 0;
    }
    if (reader_.inputEnded()) return true;  // the terminal went away: closeRequested ends every wait
    // With the held input full only signals are watched: the terminal holds the rest.
    const TerminalReader::Woken woken = reader_.wait(timeoutMs, keyboard_.room() > 0);
    if (!woken.signals.empty()) handleSignals(woken.signals);
    if (!woken.input) return held || !woken.signals.empty();  // false: timeout, or EINTR; the caller looks again
    takeInput();
    // A late answer (a slow line) still counts; during the probe it is taken at its end.
    if (probeDone_ && replies_.replies() != repliesUsed_) {
        updateCapabilities();
        if (redrawNeeded_ && alternate_ && last_ != nullptr && last_->mode != ScreenMode::StartupText) {
            draw(*last_);
            flush();
        }
    }
    return true;
}

void TerminalHost::beginEnding() {
    ending_ = true;
    endingDeadline_ = now() + kEndingGrace;
    endingLimit_ = now() + kEndingMost;
}

void TerminalHost::flush() {
    if (outputBroken_) {
        out_.clear();
        return;
    }
    // An ending program gives the terminal its last bytes for a moment at most, then goes without them.
    if (closeRequested() && !ending_) beginEnding();
    if (cut_ && !out_.empty()) {
        out_.insert(0, seq::kStringEnd);  // a sixel or kitty string left open would swallow the rest
        cut_ = false;
    }
    const int fd = guard_->outputFd();
    std::size_t done = 0;
    while (done < out_.size()) {
        if (!ending_ && closeRequested()) {
            // The rest of this output would only keep the end waiting on the terminal.
            beginEnding();
            cut_ = true;
            break;
        }
        const std::size_t piece = std::min(out_.size() - done, kWritePiece);
        const ssize_t n = ::write(fd, out_.data() + done, piece);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            // A terminal that still reads, however slowly, gets the rest, up to the end's limit.
            if (ending_) endingDeadline_ = std::min(now() + kEndingGrace, endingLimit_);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            outputBroken_ = true;  // the terminal is gone (hang-up): nothing more to show
            break;
        }
        int waitMs = -1;
        if (ending_) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(endingDeadline_ - now()).count();
            if (left <= 0) {
                cut_ = true;
                break;
            }
            waitMs = static_cast<int>(left);
        }
        // The terminal takes no more for now: its room, a Ctrl+C it sends and an ending signal are
        // waited for together. Other signals wait for the next read of input, where they are handled.
        const TerminalReader::Woken woken = reader_.wait(waitMs, keyboard_.room() > 0, fd);
        heldSignals_ += woken.signals;
        if (woken.input) takeInput();
    }
    out_.clear();
}

}  // namespace kukka::term

namespace kukka {

std::unique_ptr<Host> makeTerminalHost(const FrontendOptions&, const FrontendTexts& texts, const CommandLineTexts& said,
                                       std::string& whyNot) {
    return term::TerminalHost::create(texts, said, whyNot);
}

}  // namespace kukka
