// Key decoding of raw terminal input: characters, control keys, sequences, split reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/terminal_input.hpp"
#include "tests/support/terminal_bytes.hpp"

namespace kukka::term {
namespace {

// Events as a short text: characters as their code page 437 byte in hex, keys by name.
std::string describe(const std::vector<KeyEvent>& events) {
    // Joins the events with single spaces, so no events at all give an empty text and two Enters
    // give "Enter Enter". Both the order and the number of events are therefore checked by one
    // string comparison.
    std::string out;
    for (const KeyEvent& e : events) {
        if (!out.empty()) out += ' ';
        switch (e.kind) {
        case KeyEvent::Kind::Char: {
            // Two hex digits and the closing zero fit with room to spare. The digits come out in
            // upper case, so expected texts must say "5A" and not "5a".
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", e.ch);
            out += hex;
            break;
        }
        case KeyEvent::Kind::Enter: out += "Enter"; break;
        case KeyEvent::Kind::Backspace: out += "Back"; break;
        case KeyEvent::Kind::Other: out += "Other"; break;
        case KeyEvent::Kind::Modifier: out += "Mod"; break;
        case KeyEvent::Kind::Close: out += "Close"; break;
        }
    }
    return out;
}

// One input and the text that describe() must give for it. The name also becomes the end of the
// test's name, so it must be unique in its list and hold letters, digits or underscores only.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string expected;
};
// GoogleTest finds this by argument-dependent lookup and calls it when it reports a case, so the
// bytes are shown in readable form.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name << " " << kukka::test::readableBytes(c.bytes); }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// The whole input arrives in one read, at a fresh decoder. The second check says that no case may
// end with an Esc still waiting for its rest.
TEST_P(Decode, WholeInput) {
    InputDecoder decoder;
    EXPECT_EQ(describe(decoder.feed(GetParam().bytes, Nanos{0})), GetParam().expected);
    EXPECT_FALSE(decoder.escapePending());
}

// The same cases with a cut after every byte, so the decoder has to carry its state from one feed
// to the next. For "\r\n" the Enter comes from one call and the LF in the next call must add
// nothing; for "\xC3\xA4" the two bytes must still make the one character 84. Nothing is flushed
// between the calls, so an Esc has to wait for the byte after it.
TEST_P(Decode, OneByteAtATime) {
    InputDecoder decoder;
    std::vector<KeyEvent> all;
    for (char c : GetParam().bytes) {
        auto part = decoder.feed(std::string(1, c), Nanos{0});
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_EQ(describe(all), GetParam().expected);
}

// Each case runs through both tests above. The expected text tells where a sequence ends: in
// "\x1B[15;2~x" everything up to the tilde is one Other and the x is a key of its own, and after a
// broken UTF-8 lead byte the x is kept as well.
INSTANTIATE_TEST_SUITE_P(
    Keys, Decode,
    ::testing::Values(
        DecodeCase{"Ascii", "1a Z", "31 61 20 5A"},
        DecodeCase{"FinnishLetters", "\xC3\xA4\xC3\xB6\xC3\x84\xC3\x96", "84 94 8E 99"},  // ä ö Ä Ö
        DecodeCase{"OutsideCodePage", "\xE2\x82\xAC", "Other"},                       // €
        DecodeCase{"EnterAsCr", "\r", "Enter"},
        DecodeCase{"EnterAsLf", "\n", "Enter"},
        DecodeCase{"CrLfIsOneEnter", "\r\n", "Enter"},
        DecodeCase{"TwoEnters", "\r\r", "Enter Enter"},
        DecodeCase{"BackspaceBothWays", "\x7F\x08", "Back Back"},
        // Ctrl+C as a byte is the reader's to see, before the keys ahead of it are decoded.
        DecodeCase{"OtherControls", "\t\x03\x04\x1A", "Other Other Other Other"},
        DecodeCase{"ArrowKeys", "\x1B[A\x1BOB", "Other Other"},
        DecodeCase{"CsiWithParameters", "\x1B[15;2~x", "Other 78"},
        DecodeCase{"AltWithKey", "\x1Bq", "71"},
        DecodeCase{"BrokenUtf8", "\xC3x", "Other 78"},
        DecodeCase{"StrayContinuation", "\x80y", "Other 79"}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

struct CharsetDecodeCase {
    const char* name;
    Charset charset;
    std::string bytes;
    std::string expected;
};
void PrintTo(const CharsetDecodeCase& c, std::ostream* os) { *os << c.name << " " << kukka::test::readableBytes(c.bytes); }

class DecodeInCharset : public ::testing::TestWithParam<CharsetDecodeCase> {};

// The charset is set before the first byte is fed. The same bytes C3 A4 appear under two charsets:
// Latin1 reads two characters without a code page 437 byte, Ascii reads them as UTF-8 and gives
// 84.
TEST_P(DecodeInCharset, HighBytesFollowTheLocale) {
    InputDecoder decoder;
    decoder.setCharset(GetParam().charset);
    EXPECT_EQ(describe(decoder.feed(GetParam().bytes, Nanos{0})), GetParam().expected);
}

// In the control byte case the literal is split before the "a", because a hex escape takes every
// hex digit that follows and would swallow it.
INSTANTIATE_TEST_SUITE_P(
    Sets, DecodeInCharset,
    ::testing::Values(
        CharsetDecodeCase{"Latin1Finnish", Charset::Latin1, "\xE4\xF6\xC4\xD6", "84 94 8E 99"},  // ä ö Ä Ö
        CharsetDecodeCase{"Latin1TakesNoUtf8", Charset::Latin1, "\xC3\xA4", "Other Other"},     // Ã ¤: not in cp437
        CharsetDecodeCase{"Latin1ControlBytes", Charset::Latin1, "\x85\x9B" "a", "Other Other 61"},
        CharsetDecodeCase{"Latin1KeysStillDecode", Charset::Latin1, "\x1B[A\r\x7F", "Other Enter Back"},
        CharsetDecodeCase{"Latin9Finnish", Charset::Latin9, "\xE4\xD6", "84 99"},
        CharsetDecodeCase{"Latin9EuroSign", Charset::Latin9, "\xA4\xBD", "Other Other"},  // € and œ
        CharsetDecodeCase{"Latin1Currency", Charset::Latin1, "\xA3\xA5", "9C 9D"},        // £ ¥
        CharsetDecodeCase{"AsciiTakesUtf8", Charset::Ascii, "\xC3\xA4", "84"}),
    [](const ::testing::TestParamInfo<CharsetDecodeCase>& p) { return std::string(p.param.name); });

TEST(DecodeEscape, ALoneEscWaitsThenCountsAsAKey) {
    InputDecoder decoder;
    // An Esc may be the start of a longer sequence, so feed() returns no event for it yet and only
    // escapePending() tells that it is held.
    EXPECT_TRUE(decoder.feed("\x1B", Nanos{0}).empty());
    EXPECT_TRUE(decoder.escapePending());
    EXPECT_EQ(describe(decoder.flush(Nanos{0})), "Other");
    EXPECT_FALSE(decoder.escapePending());
    EXPECT_EQ(describe(decoder.feed("[", Nanos{0})), "5B");  // nothing of the Esc is left behind
}

TEST(DecodeEscape, KeysCarryTheTimeTheyWereRead) {
    InputDecoder decoder;
    auto events = decoder.feed("a\r", Nanos{42});
    // Stops the test here on a wrong count, since the lines below index the vector.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at, Nanos{42});
    EXPECT_EQ(events[1].at, Nanos{42});
}

}  // namespace
}  // namespace kukka::term
