// termios and signal glue. The state lives in globals because signal handlers must reach it.
#include "frontends/terminal/terminal_guard.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string_view>

#include "frontends/terminal/terminal_sequences.hpp"
#include "texts/text_layout.hpp"

namespace kukka::term {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every other signal whose default action ends the process; the real-time ones are added at run time.
constexpr int kOtherEndingSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
                                       SIGXFSZ, SIGSYS, SIGTRAP, SIGIO, SIGPWR, SIGSTKFLT};

struct GuardState {
    int inFd = -1;
    int outFd = -1;  // a non-blocking description of the terminal of its own, else the one found
    int ownInFd = -1; // the same for reading: a flushed queue (Ctrl+C) leaves no read waiting on it
    int foundOutFd = -1;
    int pipeRead = -1;
    int pipeWrite = -1;
    termios saved{};
    termios raw{};
    struct sigaction previous[NSIG];
    bool installed[NSIG] = {};
    std::terminate_handler previousTerminate = nullptr;
};

GuardState g_state;
volatile sig_atomic_t g_active = 0;       // raw mode is on and not yet restored
volatile sig_atomic_t g_alternate = 0;    // the alternate screen is showing
volatile sig_atomic_t g_endRequested = 0; // an ending signal came already
volatile sig_atomic_t g_suspended = 0;    // stopped by job control with the terminal given back
bool g_atexitInstalled = false;


// What the terminal takes now; a terminal that reads no more gets nothing, as the program is ending.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Sequences from the one list of them, one after the other; no allocation, so a handler may call it.
void writeSequences(int fd, std::initializer_list<std::string_view> sequences) {
    for (std::string_view s : sequences) writeAll(fd, s.data(), s.size());
}

// The terminal as found: modes, main screen, cursor. Async-signal-safe: only write and tcsetattr.
void giveBack() {
    // Cleared first for terminals without an alternate screen.
    if (g_alternate)
        writeSequences(g_state.outFd, {seq::kResetAttributes, seq::kClearScreen, seq::kShowCursor, seq::kLeaveAlternate});
    else
        writeSequences(g_state.outFd, {seq::kResetAttributes, seq::kShowCursor});
    ::tcsetattr(g_state.inFd, TCSANOW, &g_state.saved);
}

void emergencyRestore() {
    if (!g_active) return;
    g_active = 0;
    if (!g_suspended) giveBack();  // a stopped program gave it back already
    g_alternate = 0;
    g_suspended = 0;
}

void notify(char c) {
    const int savedErrno = errno;
    (void)!::write(g_state.pipeWrite, &c, 1);
    errno = savedErrno;
}

void onEndingSignal(int sig) {
    const int savedErrno = errno;
    if (g_endRequested) {
        // The program did not end on the first one: give the terminal back and die of it.
        emergencyRestore();
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    } else {
        g_endRequested = 1;
        const char c = kSignalEnd;
        (void)!::write(g_state.pipeWrite, &c, 1);
    }
    errno = savedErrno;
}

void onResize(int) { notify(kSignalResize); }

void onFatalSignal(int sig) {
    emergencyRestore();
    ::raise(sig);  // the handler was reset on entry: this one kills with the default action
}

// Raw mode and the screen again after a stop; the shell may have changed the modes meanwhile,
// and those are what a later restore gives back.
void takeBack() {
    if (!g_active) return;
    if (g_suspended) {
        ::tcgetattr(g_state.inFd, &g_state.saved);
        g_suspended = 0;
    }
    ::tcsetattr(g_state.inFd, TCSANOW, &g_state.raw);
    if (g_alternate) writeSequences(g_state.outFd, {seq::kEnterAlternate, seq::kHideCursor});
    notify(kSignalContinue);
}

// fg or SIGCONT: the screen is drawn whole, as the shell has had it.
void onContinue(int) {
    const int savedErrno = errno;
    takeBack();
    errno = savedErrno;
}

// Ctrl+Z or SIGTSTP: the terminal goes back to the shell, then the process stops as by default.
void onSuspend(int sig) {
    const int savedErrno = errno;
    if (g_active && !g_suspended) {
        giveBack();
        g_suspended = 1;
    }
    struct sigaction stop {}, mine {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(sig, &stop, &mine);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(sig);
    ::sigaction(sig, &mine, nullptr);
    // Continued, and SIGCONT took the terminal again; or, in a process group with no shell
    // to come back to, the stop never happened: the terminal is taken back here.
    if (g_suspended) takeBack();
    errno = savedErrno;
}

void onTerminate() {
    emergencyRestore();
    if (g_state.previousTerminate) g_state.previousTerminate();
    std::abort();
}

void onExit() { emergencyRestore(); }

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    g_state.installed[sig] = ::sigaction(sig, &action, &g_state.previous[sig]) == 0;
}

// A signal the parent set to be ignored (a background job's SIGQUIT, a shell without
// job control's SIGTSTP) stays ignored.
void installUnlessIgnored(int sig, void (*handler)(int), int flags) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    install(sig, handler, flags);
}

// The same terminal opened again without blocking: a write takes what fits and never waits on a
// terminal that reads slowly or not at all. A description of its own, so the shell's stays blocking.
int openOwnWriter(int outFd) {
    char name[256];
    if (::ttyname_r(outFd, name, sizeof name) != 0) return outFd;
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return outFd;
    if (!::isatty(fd)) {
        ::close(fd);
        return outFd;
    }
    return fd;
}

// The terminal opened again for reading without blocking, for the same reason.
int openOwnReader(int inFd) {
    char name[256];
    if (::ttyname_r(inFd, name, sizeof name) != 0) return -1;
    const int fd = ::open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (!::isatty(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void uninstallAll() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!g_state.installed[sig]) continue;
        ::sigaction(sig, &g_state.previous[sig], nullptr);
        g_state.installed[sig] = false;
    }
}

bool openSignalPipe(const CommandLineTexts& said, std::string& whyNot) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        whyNot = fillIn(said.noPipe, {std::strerror(errno)});
        return false;
    }
    g_state.pipeRead = fds[0];
    g_state.pipeWrite = fds[1];
    return true;
}

}  // namespace

std::unique_ptr<TerminalGuard> TerminalGuard::acquireSignals(const CommandLineTexts& said, std::string& whyNot) {
    if (g_active || g_state.pipeRead >= 0) {
        whyNot = std::string(said.terminalInUse);
        return nullptr;
    }
    if (!openSignalPipe(said, whyNot)) return nullptr;
    g_endRequested = 0;
    for (int sig : kEndingSignals) install(sig, onEndingSignal, 0);
    g_state.previousTerminate = std::get_terminate();
    return std::unique_ptr<TerminalGuard>(new TerminalGuard);
}

std::unique_ptr<TerminalGuard> TerminalGuard::acquire(int inFd, int outFd, const CommandLineTexts& said, std::string& whyNot) {
    if (g_active || g_state.pipeRead >= 0) {
        whyNot = std::string(said.terminalInUse);
        return nullptr;
    }
    if (!::isatty(inFd) || !::isatty(outFd)) {
        whyNot = std::string(said.notATerminal);
        return nullptr;
    }
    termios saved{};
    if (::tcgetattr(inFd, &saved) != 0) {
        whyNot = fillIn(said.terminalUnreadable, {std::strerror(errno)});
        return nullptr;
    }
    if (!openSignalPipe(said, whyNot)) return nullptr;
    g_state.inFd = inFd;
    g_state.foundOutFd = outFd;
    g_state.outFd = openOwnWriter(outFd);
    g_state.ownInFd = openOwnReader(inFd);
    g_state.saved = saved;
    g_endRequested = 0;
    g_alternate = 0;

    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // ISIG stays: the terminal turns Ctrl+C and Ctrl+Z into signals as they come in, not
    // when the program gets to them behind queued input. Ctrl+\ stays a plain key.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_state.raw = raw;
    g_suspended = 0;

    for (int sig : kEndingSignals) install(sig, onEndingSignal, 0);
    for (int sig : kFatalSignals) install(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
    for (int sig : kOtherEndingSignals) installUnlessIgnored(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) installUnlessIgnored(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
    installUnlessIgnored(SIGTSTP, onSuspend, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    g_state.previousTerminate = std::set_terminate(onTerminate);
    if (!g_atexitInstalled) {
        std::atexit(onExit);
        g_atexitInstalled = true;
    }

    g_active = 1;
    if (::tcsetattr(inFd, TCSANOW, &raw) != 0) {
        whyNot = fillIn(said.terminalNotRaw, {std::strerror(errno)});
        std::unique_ptr<TerminalGuard> failed(new TerminalGuard);
        return nullptr;  // the destructor of `failed` undoes the handlers
    }
    return std::unique_ptr<TerminalGuard>(new TerminalGuard);
}

TerminalGuard::~TerminalGuard() {
    restore();
    uninstallAll();
    std::set_terminate(g_state.previousTerminate);
    ::close(g_state.pipeRead);
    ::close(g_state.pipeWrite);
    g_state.pipeRead = g_state.pipeWrite = -1;
    if (g_state.outFd >= 0 && g_state.outFd != g_state.foundOutFd) ::close(g_state.outFd);
    g_state.outFd = g_state.foundOutFd = -1;
    if (g_state.ownInFd >= 0) ::close(g_state.ownInFd);
    g_state.ownInFd = -1;
}

int TerminalGuard::signalFd() const { return g_state.pipeRead; }

int TerminalGuard::outputFd() const { return g_state.outFd; }

int TerminalGuard::inputFd(int fallback) const { return g_state.ownInFd >= 0 ? g_state.ownInFd : fallback; }

bool TerminalGuard::endRequested() const { return g_endRequested != 0; }

void TerminalGuard::setAlternateScreen(bool on) { g_alternate = on ? 1 : 0; }

void TerminalGuard::restore() {
    // Blocks the ending signals so a handler cannot restore half-way through this one.
    sigset_t block, old;
    sigemptyset(&block);
    for (int sig : kEndingSignals) sigaddset(&block, sig);
    sigaddset(&block, SIGTSTP);
    sigaddset(&block, SIGCONT);
    ::sigprocmask(SIG_BLOCK, &block, &old);
    emergencyRestore();
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace kukka::term
