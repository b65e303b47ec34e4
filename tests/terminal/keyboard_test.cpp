// The terminal's held input: nothing lost or reordered across reads, bounded in bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/terminal_keyboard.hpp"

namespace kukka::term {
namespace {

using Kind = KeyEvent::Kind;

// Takes keys until next() has none to give. That need not mean that no input is held: a lone Esc
// also makes next() return nothing.
std::vector<KeyEvent> drain(TerminalKeyboard& keyboard) {
    std::vector<KeyEvent> keys;
    while (auto key = keyboard.next()) keys.push_back(*key);
    return keys;
}

TEST(TerminalKeyboard, KeysComeInOrderWithTheTimeTheirLastByteWasRead) {
    TerminalKeyboard keyboard;
    keyboard.take("a\xc3", Nanos{1});  // ä cut between two reads
    // The literal is split because "b" is a hex digit and would otherwise join the escape before
    // it. The ä is complete only with this read, so it carries time 2 although its first byte came
    // at time 1.
    keyboard.take("\xa4" "b\r\n", Nanos{2});
    const std::vector<KeyEvent> keys = drain(keyboard);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].ch, 'a');
    EXPECT_EQ(keys[0].at, Nanos{1});
    EXPECT_EQ(keys[1].ch, 0x84);  // ä in code page 437
    EXPECT_EQ(keys[1].at, Nanos{2});
    EXPECT_EQ(keys[2].ch, 'b');
    EXPECT_EQ(keys[3].kind, Kind::Enter);  // CR LF is one Enter
    EXPECT_TRUE(keyboard.empty());
}

TEST(TerminalKeyboard, AFloodIsHeldAsBytesAndEveryKeyComesOut) {
    TerminalKeyboard keyboard;
    const std::string paste = std::string(100'000, '1') + "\r";
    // 100,001 bytes in slices of 4095 make 24 full ones and a last one of 1721, which substr()
    // cuts short by itself.
    for (std::size_t at = 0; at < paste.size(); at += 4095) keyboard.take(paste.substr(at, 4095), Nanos{0});
    // Checked before any key is taken: room shrinks by exactly the bytes handed in, whatever keys
    // they will make.
    EXPECT_EQ(keyboard.room(), kMaxHeldInputBytes - paste.size());
    const std::vector<KeyEvent> keys = drain(keyboard);
    ASSERT_EQ(keys.size(), 100'001u);
    for (std::size_t i = 0; i < 100'000; ++i) ASSERT_EQ(keys[i].ch, '1') << i;
    EXPECT_EQ(keys.back().kind, Kind::Enter);
    EXPECT_EQ(keyboard.room(), kMaxHeldInputBytes);
}

TEST(TerminalKeyboard, FullMeansNoRoomUntilKeysAreTaken) {
    TerminalKeyboard keyboard;
    const std::string block(65536, 'x');
    while (keyboard.room() >= block.size()) keyboard.take(block, Nanos{0});
    // The loop stops when less than a whole block fits, and this fills the exact remainder. No
    // call hands in more than room() allows.
    keyboard.take(std::string(keyboard.room(), 'y'), Nanos{0});
    EXPECT_EQ(keyboard.room(), 0u);
    ASSERT_TRUE(keyboard.next().has_value());
    EXPECT_GT(keyboard.room(), 0u) << "taking keys makes room again";
    // One key was taken, yet more than one byte may come free, so the check gives a range of 1 to
    // 1024 instead of a fixed number.
    EXPECT_LE(keyboard.room(), 1024u) << "room comes back a slice at a time";
}

TEST(TerminalKeyboard, ALoneEscWaitsThenIsAKey) {
    TerminalKeyboard keyboard;
    keyboard.take("\x1b", Nanos{5});
    EXPECT_FALSE(keyboard.next().has_value());
    EXPECT_TRUE(keyboard.escapePending());
    // The caller decides when the wait for the rest of a sequence is over; after this the Esc
    // comes out of next() like other keys.
    keyboard.flushEscape(Nanos{6});
    const std::vector<KeyEvent> keys = drain(keyboard);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].kind, Kind::Other);
    EXPECT_FALSE(keyboard.escapePending());
}

}  // namespace
}  // namespace kukka::term
