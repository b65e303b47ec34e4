// The terminal's input side: Ctrl+C seen when read, the end of input, signals, all over a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "frontends/terminal/terminal_reader.hpp"

namespace kukka::term {
namespace {

// Puts a pipe in the place of standard input: the reader gets fds[0], and the test writes to
// fds[1] as the user would type.
struct Reader : ::testing::Test {
    void SetUp() override {
        std::string whyNot;
        // The guard comes first because the reader is built on it. Only its signal side is
        // acquired here, so the tests need no real terminal.
        guard = TerminalGuard::acquireSignals(originalCatalogue().commandLine, whyNot);
        ASSERT_NE(guard, nullptr) << whyNot;
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        reader.emplace(*guard, fds[0]);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the reader goes before the descriptor and the
        // guard it was given.
        reader.reset();
        ::close(fds[0]);
        if (fds[1] >= 0) ::close(fds[1]);
        guard.reset();
    }
    // A pipe reports its end only once its write end is closed. The -1 keeps TearDown from closing
    // the same number again, which could by then belong to another descriptor.
    void closeWriter() {
        ::close(fds[1]);
        fds[1] = -1;
    }
    std::unique_ptr<TerminalGuard> guard;
    int fds[2] = {-1, -1};
    std::optional<TerminalReader> reader;
};

TEST_F(Reader, CtrlCIsSeenWhenReadBeforeTheKeysAheadOfIt) {
    // Behind a megabyte of Enters that nothing has decoded yet.
    std::thread writer([fd = fds[1]] {
        // The literal is split so that the 34 does not become part of the hex escape. In all
        // 1,000,005 bytes, more than a pipe holds by default, hence the writer's own thread:
        // writing from the test's thread would block before anything was read.
        const std::string bytes = std::string(1'000'000, '\r') + "12\x03" "34";
        for (std::size_t done = 0; done < bytes.size();) {
            // A write to a pipe may take fewer bytes than asked for, so the loop goes on from
            // where the last one stopped.
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    });
    std::size_t read = 0;
    while (!reader->endRequested() && read < 2'000'000) {
        ASSERT_TRUE(reader->wait(-1, true).input);
        read += reader->read(1 << 16).size();
    }
    // The join can finish because at most the two bytes after the Ctrl+C are still unread, and
    // those fit in the pipe.
    writer.join();
    EXPECT_TRUE(reader->endRequested()) << "read " << read << " bytes";
    EXPECT_FALSE(reader->inputEnded());
}

TEST_F(Reader, AnEmptiedQueueIsNoEndAndNoWait) {
    // Poll saw input, then a Ctrl+C flushed it: the read finds nothing, returns, and the input goes on.
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    // With O_NONBLOCK an empty pipe makes the system's read fail at once instead of returning 0.
    // Only a 0 means the end, so the reader must return nothing and keep the input open.
    EXPECT_TRUE(reader->read(1 << 16).empty());
    EXPECT_FALSE(reader->inputEnded());
    ASSERT_EQ(::write(fds[1], "1", 1), 1);
    EXPECT_EQ(reader->read(1 << 16), "1");
}

TEST_F(Reader, TheEndOfInputIsSeenOnceAndNotWatchedAgain) {
    ASSERT_EQ(::write(fds[1], "ab", 2), 2);
    closeWriter();
    ASSERT_TRUE(reader->wait(-1, true).input);
    EXPECT_EQ(reader->read(100), "ab");
    // The data was taken by the read before; what wakes this wait is the closed write end. The end
    // becomes known only through the empty read that follows.
    ASSERT_TRUE(reader->wait(-1, true).input);
    EXPECT_EQ(reader->read(100), "");
    EXPECT_TRUE(reader->inputEnded());
    EXPECT_FALSE(reader->endRequested()) << "the end of input is no request to end";
    // A closed pipe would wake every poll at once; after its end it is no longer watched.
    EXPECT_FALSE(reader->wait(0, true).input);
    EXPECT_FALSE(reader->more(0));
}

TEST_F(Reader, NoRoomMeansStandardInputIsNotWatched) {
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    // A byte is waiting, but the second argument says there is no room for it. The next line shows
    // that the byte was left in place.
    EXPECT_FALSE(reader->wait(0, false).input);
    EXPECT_TRUE(reader->wait(0, true).input);
}

TEST_F(Reader, AnEndingSignalWakesTheWaitAndAsksToEnd) {
    // raise() returns only after the handler has run, so the signal is already recorded when the
    // wait begins and a wait without a time limit cannot hang on it.
    ASSERT_EQ(::raise(SIGTERM), 0);
    const TerminalReader::Woken woken = reader->wait(-1, true);
    EXPECT_EQ(woken.signals, std::string(1, kSignalEnd));
    EXPECT_FALSE(woken.input);
    EXPECT_TRUE(reader->endRequested());
}

TEST_F(Reader, AWaitForRoomEndsWithAKeyAnEndingSignalOrRoom) {
    // Output that takes no more: a pipe filled to the brim.
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
    const std::string block(4096, 'x');
    // The write end does not block, so the loop ends with a failed write once no further block
    // fits.
    while (::write(out[1], block.data(), block.size()) > 0) {
    }
    TerminalReader::Woken woken = reader->wait(0, true, out[1]);
    EXPECT_FALSE(woken.writable || woken.input) << "a full pipe taken for room";

    ASSERT_EQ(::write(fds[1], "\x03", 1), 1);
    woken = reader->wait(-1, true, out[1]);
    EXPECT_TRUE(woken.input && !woken.writable);
    // The key has to be read here, or it would wake the next wait too and hide whether the signal
    // did.
    EXPECT_EQ(reader->read(100), "\x03");

    ASSERT_EQ(::raise(SIGTERM), 0);
    woken = reader->wait(-1, true, out[1]);
    EXPECT_EQ(woken.signals, std::string(1, kSignalEnd));
    EXPECT_FALSE(woken.writable);

    std::string drained(1 << 16, '\0');
    // Empties the output pipe until its non-blocking read finds nothing, so the last wait has only
    // the new room to wake for.
    while (::read(out[0], drained.data(), drained.size()) > 0) {
    }
    EXPECT_TRUE(reader->wait(-1, true, out[1]).writable);
    ::close(out[0]);
    ::close(out[1]);
}

}  // namespace
}  // namespace kukka::term
