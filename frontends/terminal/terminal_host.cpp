// Presenting, waiting and reading keys on a real terminal; the byte work is in the renderer and decoder.
#include "frontends/terminal/terminal_host.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/cp437.hpp"
#include "frontends/frontend.hpp"

namespace kukka::term {

namespace {
constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;
// How long an Esc byte waits for the rest of a key's sequence.
constexpr int kEscapeWaitMs = 40;
constexpr std::string_view kDeleteKittyImages = "\x1b_Ga=d\x1b\\";

// The character set of the user's locale; the program's own locale is left as it was,
// so nothing else in it starts to classify bytes the Latin-1 way.
Charset localeCharset() {
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr) return Charset::Ascii;
    const Charset charset = charsetFromCodeset(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return charset;
}
}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::create(std::string& whyNot) {
    const char* termName = std::getenv("TERM");
    if (termName == nullptr || *termName == '\0' || std::strcmp(termName, "dumb") == 0) {
        whyNot = "the terminal cannot place text or show colours (TERM is unset or dumb)";
        return nullptr;
    }
    auto guard = TerminalGuard::acquire(kIn, kOut, whyNot);
    if (!guard) return nullptr;
    return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(guard)));
}

TerminalHost::TerminalHost(std::unique_ptr<TerminalGuard> guard)
    : guard_(std::move(guard)), depth_(colourDepthFromColorterm(std::getenv("COLORTERM"))) {
    const Charset charset = localeCharset();
    renderer_.setCharset(charset);
    decoder_.setCharset(charset);
    readSize();
}

TerminalHost::~TerminalHost() {
    if (alternate_) leaveAlternate();
    flush();
    guard_.reset();
}

void TerminalHost::beep() { write("\a"); }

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
    for (;;) {
        if (!events_.empty()) {
            const KeyEvent key = events_.front();
            events_.pop_front();
            return key;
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
                if (events_.empty()) return std::nullopt;
                continue;
            }
            timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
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

void TerminalHost::enterAlternate() {
    guard_->setAlternateScreen(true);
    write("\x1b[?1049h\x1b[?25l");
    alternate_ = true;
    redrawNeeded_ = true;
    renderer_.reset();
}

void TerminalHost::leaveAlternate() {
    if (chafa_.imageProtocol() == ImageProtocol::Kitty) write(kDeleteKittyImages);
    // Cleared first: a terminal without an alternate screen (GNU screen as Debian sets it up)
    // would otherwise keep the last screen under the shell's text.
    write("\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l");
    flush();
    alternate_ = false;
    guard_->setAlternateScreen(false);
    layout_.reset();
    noticeShown_ = false;
}

void TerminalHost::draw(const Display& screen) {
    const TerminalLayout layout = terminalLayout(screen.mode, termCols_, termRows_);
    if (!layout.fits) {
        if (!noticeShown_) write(renderer_.notice(sizeNotice(layout, termCols_, termRows_)));
        noticeShown_ = true;
        redrawNeeded_ = true;  // damage keeps piling up until the whole screen can show
        return;
    }
    noticeShown_ = false;
    const bool layoutChanged = !layout_ || layout_->cols != layout.cols || layout_->rows != layout.rows;
    const bool all = redrawNeeded_ || layoutChanged || pending_.mode || pending_.palette;
    if (redrawNeeded_ || layoutChanged || pending_.mode) {
        if (chafa_.imageProtocol() == ImageProtocol::Kitty) write(kDeleteKittyImages);
        renderer_.reset();
    }
    if (graphics_.rows != layout.rows || graphics_.cols != layout.cols) graphics_.resize(layout.rows, layout.cols);

    const bool image = screen.mode == ScreenMode::Vga256 && chafa_.imageProtocol() != ImageProtocol::None;
    if (image) {
        const bool anyGraphics = std::any_of(screen.cells.begin(), screen.cells.end(),
                                             [](const Cell& c) { return c.graphics; });
        if (anyGraphics && (all || pending_.firstRow < pending_.endRow)) {
            if (chafa_.imageProtocol() == ImageProtocol::Kitty) write(kDeleteKittyImages);
            write("\x1b[H");
            write(chafa_.renderImage(screen, layout, cellWidthPx_, cellHeightPx_));
            renderer_.forgetCells();  // the image went over the text cells too
        }
        std::fill(graphics_.cells.begin(), graphics_.cells.end(), TerminalCell{kImageCell, 0, 0});
    } else {
        refreshGraphics(screen, layout, all);
    }
    composeFrame(screen, layout, depth_, graphics_, frame_);
    // The terminal's own cursor stays hidden: its look and colour differ from one terminal to the next.
    const bool cursor = cursorShown();
    if (cursor) drawInputCursor(screen, cursorFor(screen, layout), depth_, frame_);
    cursorWasShown_ = cursor;
    write(renderer_.update(frame_, CursorWish{}));
    pending_ = Damage{};
    redrawNeeded_ = false;
    layout_ = layout;
}

void TerminalHost::refreshGraphics(const Display& screen, const TerminalLayout& layout, bool all) {
    const ModeGeometry& g = screen.geometry;
    int first = 0, end = g.rows;
    if (!all) {
        if (pending_.firstRow >= pending_.endRow) return;
        first = pending_.firstRow / g.cellHeight;
        end = std::min(g.rows, (pending_.endRow + g.cellHeight - 1) / g.cellHeight);
    }
    // Only the rows that hold graphics cells go to chafa.
    int lo = end, hi = first;
    for (int row = first; row < end; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            if (screen.cells[static_cast<std::size_t>(row * g.cols + col)].graphics) {
                lo = std::min(lo, row);
                hi = row + 1;
                break;
            }
        }
    }
    chafa_.renderSymbols(screen, layout, depth_, lo, hi, graphics_);
}

void TerminalHost::readSize() {
    winsize ws{};
    if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
    termCols_ = ws.ws_col;
    termRows_ = ws.ws_row;
    if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
        cellWidthPx_ = std::max(1, ws.ws_xpixel / ws.ws_col);
        cellHeightPx_ = std::max(1, ws.ws_ypixel / ws.ws_row);
    }
}

void TerminalHost::handleSignals() {
    char buf[64];
    for (;;) {
        const ssize_t n = ::read(guard_->signalFd(), buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == kSignalEnd) {
                events_.push_back(KeyEvent::of(KeyEvent::Kind::Close, now()));
            } else if (buf[i] == kSignalResize) {
                readSize();
                redrawNeeded_ = true;
            }
        }
    }
    if (redrawNeeded_ && alternate_ && last_ != nullptr && last_->mode != ScreenMode::StartupText) {
        draw(*last_);
        flush();
    }
}

bool TerminalHost::readInput(int timeoutMs) {
    if (inputClosed_) {
        // The terminal went away: every wait ends the program.
        events_.push_back(KeyEvent::of(KeyEvent::Kind::Close, now()));
        return true;
    }
    pollfd fds[2] = {{kIn, POLLIN, 0}, {guard_->signalFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    if (ready <= 0) return false;  // timeout, or EINTR: the caller looks at the clock again
    if (fds[1].revents & POLLIN) handleSignals();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        for (;;) {
            char buf[512];
            const ssize_t n = ::read(kIn, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                inputClosed_ = true;
                events_.push_back(KeyEvent::of(KeyEvent::Kind::Close, now()));
                break;
            }
            for (const KeyEvent& key : decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), now()))
                events_.push_back(key);
            if (!decoder_.escapePending()) break;
            pollfd more{kIn, POLLIN, 0};
            if (::poll(&more, 1, kEscapeWaitMs) <= 0) {
                for (const KeyEvent& key : decoder_.flush(now())) events_.push_back(key);
                break;
            }
        }
    }
    return true;
}

void TerminalHost::flush() {
    if (outputBroken_) {
        out_.clear();
        return;
    }
    std::size_t done = 0;
    while (done < out_.size()) {
        const ssize_t n = ::write(kOut, out_.data() + done, out_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd wait{kOut, POLLOUT, 0};
            ::poll(&wait, 1, 100);
        } else {
            outputBroken_ = true;  // the terminal is gone (hang-up): nothing more to show
            break;
        }
    }
    out_.clear();
}

}  // namespace kukka::term

namespace kukka {

std::unique_ptr<Host> makeTerminalHost(const FrontendOptions&, std::string& whyNot) {
    return term::TerminalHost::create(whyNot);
}

}  // namespace kukka
