// Lines in, lines out: cooked mode and the terminal's own echo, no escape sequence ever written.
#include "frontends/terminal/line_host.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/terminal/locale_charset.hpp"

namespace kukka::term {

namespace {
constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;
}  // namespace

std::unique_ptr<LineHost> LineHost::create(const FrontendTexts& texts, const CommandLineTexts& said, std::string& whyNot) {
    auto guard = TerminalGuard::acquireSignals(said, whyNot);
    if (!guard) return nullptr;
    return std::unique_ptr<LineHost>(new LineHost(texts, std::move(guard)));
}

LineHost::LineHost(const FrontendTexts& texts, std::unique_ptr<TerminalGuard> guard)
    : texts_(texts), guard_(std::move(guard)), reader_(*guard_, kIn) {
    charset_ = localeCharset();
    decoder_.setCharset(charset_);
    stdinTerminal_ = ::isatty(kIn) != 0;
    stdoutTerminal_ = ::isatty(kOut) != 0;
}

LineHost::~LineHost() {
    flush();
    guard_.reset();
}

// With the output gone nothing more can be shown: the program ends rather than read on unseen.
bool LineHost::closeRequested() { return outputBroken_ || reader_.endRequested(); }

void LineHost::beep() {
    // A bell is a control byte: a log or a pipe gets none.
    if (stdoutTerminal_ && beeps_.allow(now())) write("\a");
}

void LineHost::startupText(std::string_view cp437) {
    write(encodeCp437(cp437, charset_));
    transcript_.textWritten();
}

void LineHost::startupLineBreak() { write("\n"); }

void LineHost::programEnding(const Display&) {
    if (transcript_.promptOpen()) write("\n");  // the shell's prompt starts on a line of its own
    flush();
}

void LineHost::present(const Display& screen, const Damage&) {
    last_ = &screen;
    readInput(0);
    // What came before the wait is typed ahead: it does not end a timed wait.
    for (Line& line : lines_) line.beforeWait = true;
}

void LineHost::settle(bool timed) {
    if (last_ == nullptr) return;
    const bool keyWait = !last_->lineInputActive && !timed && last_->mode != ScreenMode::StartupText;
    const std::string text = transcript_.settle(*last_, keyWait ? cp437ToUtf8(texts_.linesKeyPrompt) : "");
    if (text.empty()) return;
    // Line by line: the set's encoding writes a '?' for a line break.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t nl = std::min(text.find('\n', start), text.size());
        write(encodeUtf8(std::string_view(text).substr(start, nl - start), charset_));
        if (nl < text.size()) write("\n");
        start = nl + 1;
    }
    for (Line& line : lines_) line.beforePrompt = true;
}

std::optional<KeyEvent> LineHost::waitEvent(std::optional<Nanos> deadline) {
    for (;;) {
        if (closeRequested()) {
            flush();
            return KeyEvent::of(KeyEvent::Kind::Close, now());
        }
        if (!keys_.empty()) return nextOfLine();
        settle(deadline.has_value());
        flush();
        const bool lineInput = last_ != nullptr && last_->lineInputActive;
        if (lineInput && !lines_.empty()) {
            startLine();
            continue;
        }
        if (!lineInput && !deadline && !lines_.empty()) {
            // A line is the key: Enter where only Enter will do, else a key that queues nothing.
            const bool echo = !stdinTerminal_ || lines_.front().beforePrompt;
            lines_.pop_front();
            if (transcript_.promptOpen() && echo) write("\n");
            transcript_.answered("");
            flush();
            const bool enter = last_ != nullptr && last_->enterAwaited;
            return KeyEvent::of(enter ? KeyEvent::Kind::Enter : KeyEvent::Kind::Other, now());
        }
        if (deadline) {
            // A line that comes during a timed wait ends it, and stays for the input after it.
            for (Line& line : lines_) {
                if (line.beforeWait || line.signalled) continue;
                line.signalled = true;
                return KeyEvent::of(KeyEvent::Kind::Other, now());
            }
        }
        if (reader_.inputEnded() && lines_.empty()) return KeyEvent::of(KeyEvent::Kind::Close, now());
        int timeoutMs = -1;
        if (deadline) {
            const Nanos left = *deadline - now();
            if (left <= Nanos{0}) return std::nullopt;
            timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
        readInput(timeoutMs);
    }
}

void LineHost::startLine() {
    Line line = std::move(lines_.front());
    lines_.pop_front();
    echo_ = !stdinTerminal_ || line.beforePrompt;
    if (!line.bytes.empty() && line.bytes.back() == '\r') line.bytes.pop_back();  // a CR LF line end
    const Nanos t = now();
    std::vector<KeyEvent> keys = decoder_.feed(line.bytes, t);
    for (const KeyEvent& key : decoder_.flush(t)) keys.push_back(key);
    answer_.clear();
    for (KeyEvent key : keys) {
        if (key.kind == KeyEvent::Kind::Enter) key.kind = KeyEvent::Kind::Other;  // only the line's end is Enter
        if (key.kind == KeyEvent::Kind::Char && answer_.size() < kMaxLineLength) answer_ += static_cast<char>(key.ch);
        if (key.kind == KeyEvent::Kind::Backspace && !answer_.empty()) answer_.pop_back();
        keys_.push_back(key);
    }
    keys_.push_back(KeyEvent::of(KeyEvent::Kind::Enter, t));
}

KeyEvent LineHost::nextOfLine() {
    KeyEvent key = keys_.front();
    keys_.pop_front();
    key.at = now();
    if (keys_.empty()) {
        if (echo_) write(encodeCp437(answer_, charset_) + "\n");
        transcript_.answered(cp437ToUtf8(answer_));
        flush();
    }
    return key;
}

void LineHost::readInput(int timeoutMs) {
    // An ending signal needs nothing more here: the reader says so to closeRequested().
    if (!reader_.wait(timeoutMs, lines_.size() < kMaxHeldLines).input) return;
    // Whatever is there now, so lines that came together count as typed together.
    for (;;) {
        const std::string_view bytes = reader_.read(std::size_t{1} << 16);
        if (bytes.empty()) {
            if (!partial_.empty()) endLine();  // a last line without its line break
            return;
        }
        takeBytes(bytes);
        if (lines_.size() >= kMaxHeldLines || !reader_.more(0)) return;
    }
}

void LineHost::takeBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        const std::string_view part = bytes.substr(0, nl);
        partial_.append(part.substr(0, kMaxLineBytes - std::min(kMaxLineBytes, partial_.size())));
        if (nl == std::string_view::npos) return;
        endLine();
        bytes.remove_prefix(nl + 1);
    }
}

void LineHost::endLine() {
    lines_.push_back(Line{std::move(partial_)});
    partial_.clear();
}

void LineHost::flush() {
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
            outputBroken_ = true;  // nobody reads any more: nothing more to show
            break;
        }
    }
    out_.clear();
}

}  // namespace kukka::term

namespace kukka {

bool terminalTakesFullScreen() {
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0' || std::strcmp(name, "dumb") == 0) return false;
    return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
}

std::unique_ptr<Host> makeLineHost(const FrontendOptions&, const FrontendTexts& texts, const CommandLineTexts& said,
                                   std::string& whyNot) {
    return term::LineHost::create(texts, said, whyNot);
}

}  // namespace kukka
