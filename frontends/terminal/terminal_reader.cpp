// poll and read for the terminal's input; EINTR is only a wake-up, a read of nothing the end.
#include "frontends/terminal/terminal_reader.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kukka::term {

namespace {
constexpr char kCtrlC = 0x03;
}  // namespace

TerminalReader::TerminalReader(TerminalGuard& guard, int inFd) : guard_(guard), in_(inFd) {}

TerminalReader::Woken TerminalReader::wait(int timeoutMs, bool room, int writeFd) {
    Woken woken;
    const bool watch = room && !ended_;
    // poll passes over a negative descriptor: what is not watched is left out that way.
    pollfd fds[3] = {{guard_.signalFd(), POLLIN, 0}, {watch ? in_ : -1, POLLIN, 0}, {writeFd, POLLOUT, 0}};
    if (::poll(fds, 3, timeoutMs) <= 0) return woken;  // timeout, or EINTR: the caller looks again
    if (fds[0].revents & POLLIN) {
        char buf[64];
        for (ssize_t n; (n = ::read(guard_.signalFd(), buf, sizeof buf)) > 0;) woken.signals.append(buf, static_cast<std::size_t>(n));
    }
    woken.input = watch && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    woken.writable = writeFd >= 0 && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR)) != 0;
    return woken;
}

std::string_view TerminalReader::read(std::size_t most) {
    if (ended_ || most == 0) return {};
    buffer_.resize(most);
    for (;;) {
        const ssize_t n = ::read(in_, buffer_.data(), most);
        // Nothing after all: a Ctrl+C flushed what poll saw, or an ending signal broke the wait.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {};
        if (n < 0 && errno == EINTR) {
            if (endRequested()) return {};
            continue;
        }
        if (n <= 0) {
            ended_ = true;  // the end of a pipe or file, Ctrl+D, or a terminal that went away
            return {};
        }
        const std::string_view bytes(buffer_.data(), static_cast<std::size_t>(n));
        if (std::memchr(bytes.data(), kCtrlC, bytes.size()) != nullptr) ctrlC_ = true;
        return bytes;
    }
}

bool TerminalReader::more(int timeoutMs) const {
    if (ended_) return false;
    pollfd more{in_, POLLIN, 0};
    return ::poll(&more, 1, timeoutMs) > 0;
}

}  // namespace kukka::term
