// What keys mean in the window: program keys, shortcuts, lone modifiers, text.
#include "frontends/window/key_map.hpp"
#include "frontends/window/paste_queue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kukka::window {
namespace {

// Follows keyboard input along its separate ways into the program. actionFor turns a key with its
// modifiers into a program key or a window shortcut, LoneModifier watches presses and releases for
// a modifier used by itself, and textKeys and pasteKeys turn UTF-8 into key events in code page
// 437. PasteQueue hands out a paste in slices and must give the same keys as pasteKeys does at
// once. The modifier constants list Shift, Ctrl, Alt and Num Lock in that order.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false, false};
constexpr Modifiers kCtrl{false, true, false, false};
constexpr Modifiers kAlt{false, false, true, false};
constexpr Modifiers kCtrlShift{true, true, false, false};
constexpr Modifiers kCtrlAlt{false, true, true, false};
constexpr Modifiers kCtrlShiftAlt{true, true, true, false};
constexpr Modifiers kNumLock{false, false, false, true};

struct ActionCase {
    const char* name;
    Key key;
    Modifiers mods;
    // True when the press comes from a key being held down.
    bool repeat;
    KeyAction expected;
};
// GoogleTest finds this by its name and argument type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ActionFor : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionFor, Decides) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(actionFor(c.key, c.mods, c.repeat), c.expected);
}

// Held keys split in two: Enter, Backspace and the other program keys repeat, while shortcuts act
// on the first press only, or a held F11 would keep switching fullscreen on and off. Ctrl with Alt
// is what AltGr looks like, so such a letter gives None, where Ctrl alone gives Other. A keypad
// digit is None with Num Lock on and Other with it off. Shift gives None here, as lone modifiers
// are counted separately.
INSTANTIATE_TEST_SUITE_P(
    Keys, ActionFor,
    ::testing::Values(
        ActionCase{"Enter", Key::Enter, kNone, false, KeyAction::Enter},
        ActionCase{"KeypadEnter", Key::KeypadEnter, kNone, false, KeyAction::Enter},
        ActionCase{"RepeatedEnter", Key::Enter, kNone, true, KeyAction::Enter},
        ActionCase{"ShiftEnter", Key::Enter, kShift, false, KeyAction::Enter},
        ActionCase{"AltEnter", Key::Enter, kAlt, false, KeyAction::ToggleFullscreen},
        ActionCase{"AltKeypadEnter", Key::KeypadEnter, kAlt, false, KeyAction::ToggleFullscreen},
        ActionCase{"AltEnterHeld", Key::Enter, kAlt, true, KeyAction::None},
        ActionCase{"F11", Key::F11, kNone, false, KeyAction::ToggleFullscreen},
        ActionCase{"F11Held", Key::F11, kNone, true, KeyAction::None},
        ActionCase{"F5", Key::F5, kNone, false, KeyAction::Other},
        ActionCase{"CtrlF5", Key::F5, kCtrl, false, KeyAction::SaveScreenshot},
        ActionCase{"CtrlF5Held", Key::F5, kCtrl, true, KeyAction::None},
        ActionCase{"CtrlShiftC", Key::C, kCtrlShift, false, KeyAction::CopyText},
        ActionCase{"CtrlShiftV", Key::V, kCtrlShift, false, KeyAction::Paste},
        ActionCase{"CtrlShiftVHeld", Key::V, kCtrlShift, true, KeyAction::None},
        ActionCase{"CtrlC", Key::C, kCtrl, false, KeyAction::Other},
        ActionCase{"PlainC", Key::C, kNone, false, KeyAction::None},
        ActionCase{"ShiftV", Key::V, kShift, false, KeyAction::None},
        ActionCase{"AltGrShiftC", Key::C, kCtrlShiftAlt, false, KeyAction::None},
        ActionCase{"Letter", Key::Printable, kNone, false, KeyAction::None},
        ActionCase{"CtrlLetter", Key::Printable, kCtrl, false, KeyAction::Other},
        ActionCase{"AltGrLetter", Key::Printable, kCtrlAlt, false, KeyAction::None},
        ActionCase{"KeypadDigitNumLock", Key::KeypadDigit, kNumLock, false, KeyAction::None},
        ActionCase{"KeypadDigitAsArrow", Key::KeypadDigit, kNone, false, KeyAction::Other},
        ActionCase{"Shift", Key::Shift, kShift, false, KeyAction::None},
        ActionCase{"Logo", Key::System, kNone, false, KeyAction::None},
        ActionCase{"Backspace", Key::Backspace, kNone, false, KeyAction::Backspace},
        ActionCase{"RepeatedBackspace", Key::Backspace, kNone, true, KeyAction::Backspace},
        ActionCase{"Escape", Key::Other, kNone, false, KeyAction::Other},
        ActionCase{"HeldArrow", Key::Other, kNone, true, KeyAction::Other}),
    [](const ::testing::TestParamInfo<ActionCase>& p) { return std::string(p.param.name); });

// A key sequence: true for a press, false for a release.
struct Stroke {
    bool down;
    Key key;
};

struct LoneCase {
    const char* name;
    std::vector<Stroke> strokes;
    // How many releases in the sequence should make keyUp return true.
    int lonePresses;
};
void PrintTo(const LoneCase& c, std::ostream* os) { *os << c.name; }

class LoneModifierSequences : public ::testing::TestWithParam<LoneCase> {};

TEST_P(LoneModifierSequences, CountsOnlyModifiersPressedAlone) {
    LoneModifier lone;
    int count = 0;
    for (const Stroke& s : GetParam().strokes) {
        // Only a release can count: at the press it is not yet known whether another key will
        // follow.
        if (s.down) lone.keyDown(s.key);
        else if (lone.keyUp(s.key)) ++count;
    }
    EXPECT_EQ(count, GetParam().lonePresses);
}

// Any other key pressed meanwhile spoils the modifier, even a second modifier: Ctrl and Shift held
// together count 0. A stray release does not: with Shift down, letting go of Ctrl leaves Shift to
// count 1. Once a combination is over, the next modifier pressed alone counts again.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LoneModifierSequences,
    ::testing::Values(
        LoneCase{"Shift", {{true, Key::Shift}, {false, Key::Shift}}, 1},
        LoneCase{"CtrlThenAlt", {{true, Key::Ctrl}, {false, Key::Ctrl}, {true, Key::Alt}, {false, Key::Alt}}, 2},
        LoneCase{"CopyShortcut",
                 {{true, Key::Ctrl}, {true, Key::Shift}, {true, Key::C}, {false, Key::C}, {false, Key::Shift},
                  {false, Key::Ctrl}},
                 0},
        LoneCase{"AltEnter", {{true, Key::Alt}, {true, Key::Enter}, {false, Key::Enter}, {false, Key::Alt}}, 0},
        LoneCase{"ShiftedLetter", {{true, Key::Shift}, {true, Key::Printable}, {false, Key::Shift}}, 0},
        LoneCase{"CtrlShiftTogether",
                 {{true, Key::Ctrl}, {true, Key::Shift}, {false, Key::Shift}, {false, Key::Ctrl}}, 0},
        LoneCase{"AloneAgainAfterACombination",
                 {{true, Key::Ctrl}, {true, Key::F5}, {false, Key::F5}, {false, Key::Ctrl}, {true, Key::Shift},
                  {false, Key::Shift}},
                 1},
        LoneCase{"ReleaseOfAnotherModifier", {{true, Key::Shift}, {false, Key::Ctrl}, {false, Key::Shift}}, 1},
        LoneCase{"ReleaseWithoutPress", {{false, Key::Alt}}, 0}),
    [](const ::testing::TestParamInfo<LoneCase>& p) { return std::string(p.param.name); });

TEST(LoneModifier, ResetForgetsAHeldModifier) {
    // Focus lost with Shift held: its release is no key of ours.
    LoneModifier lone;
    lone.keyDown(Key::Shift);
    lone.reset();
    EXPECT_FALSE(lone.keyUp(Key::Shift));
    // After a reset the next press and release must work as usual.
    lone.keyDown(Key::Alt);
    EXPECT_TRUE(lone.keyUp(Key::Alt));
}

std::vector<std::uint8_t> chars(const std::vector<KeyEvent>& keys) {
    std::vector<std::uint8_t> out;
    // Every kind but Char becomes 0, so the expected lists can hold plain bytes.
    for (const KeyEvent& k : keys) out.push_back(k.kind == KeyEvent::Kind::Char ? k.ch : 0);
    return out;
}

struct TextCase {
    const char* utf8;
    std::vector<std::uint8_t> expected;  // 0: a key that is not a character
};

class TextKeys : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextKeys, BecomeCodePage437Characters) {
    const auto keys = textKeys(GetParam().utf8, Nanos{42});
    EXPECT_EQ(chars(keys), GetParam().expected);
    // Each key made from one text carries the time passed in, not just the first.
    for (const KeyEvent& k : keys) EXPECT_EQ(k.at, Nanos{42});
}

// An unshowable character gives a key only when the text has nothing else to give: "€" becomes one
// Other key, but "a€b" becomes just 'a' and 'b'. A cut-off sequence such as "\xC3" is treated like
// "€", and an empty text gives no key at all.
INSTANTIATE_TEST_SUITE_P(Texts, TextKeys,
                         ::testing::Values(TextCase{"a", {'a'}}, TextCase{"ä", {0x84}}, TextCase{"Ä", {0x8E}},
                                           TextCase{"ö", {0x94}}, TextCase{"Ö", {0x99}}, TextCase{"ü", {0x81}},
                                           TextCase{"1 ", {'1', ' '}},
                                           // A character the screen cannot show is still a key press.
                                           TextCase{"€", {0}}, TextCase{"a€b", {'a', 'b'}},
                                           TextCase{"\xC3", {0}}, TextCase{"", {}}));

TEST(TextKeys, AnUnshowableCharacterIsAnOtherKey) {
    // chars() writes 0 for Enter as well, so the kind itself is checked here.
    const auto keys = textKeys("€", Nanos{0});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].kind, KeyEvent::Kind::Other);
}

struct PasteCase {
    const char* utf8;
    std::string expected;  // characters in code page 437, '\n' for Enter
};

class PasteKeys : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteKeys, TypeTheClipboard) {
    std::string typed;
    for (const KeyEvent& k : pasteKeys(GetParam().utf8, Nanos{0})) {
        if (k.kind == KeyEvent::Kind::Enter) typed += '\n';
        else if (k.kind == KeyEvent::Kind::Char) typed += static_cast<char>(k.ch);
        else typed += '?';
    }
    EXPECT_EQ(typed, GetParam().expected);
}

// CR LF makes one Enter, while a CR or LF by itself makes one each: "\r\r\n\n" reads as CR, CR LF,
// LF and gives three. Tabs, unshowable characters and cut-off sequences vanish without a key,
// unlike in textKeys, where a lone "€" still counts as a press.
INSTANTIATE_TEST_SUITE_P(Clipboards, PasteKeys,
                         ::testing::Values(PasteCase{"1\n", "1\n"}, PasteCase{"1\r\n2\r\n", "1\n2\n"},
                                           PasteCase{"1\r2", "1\n2"}, PasteCase{"\r\r\n\n", "\n\n\n"},
                                           PasteCase{"ä Ö", "\x84 \x99"}, PasteCase{"a\tb€c", "abc"},
                                           PasteCase{"\xE2\x82", ""}, PasteCase{"", ""}));

}  // namespace
}  // namespace kukka::window

namespace kukka::window {
namespace {

// A paste taken a slice at a time gives the keys of the whole paste, CR LF split or not.
TEST(PasteQueue, SlicesGiveTheSameKeysAsTheWholePaste) {
    // Ten keys in all: a, b, Enter, ä, Enter, c, Enter, Enter, d, Enter. The € gives none, and the
    // text ends in a CR with no LF to follow.
    const std::string text = "ab\r\nä€\rc\n\nd\r";
    const std::vector<KeyEvent> whole = pasteKeys(text, Nanos{7});
    // With slices of 1 or 3 a slice fills up exactly at the CR of the first CR LF, so the LF after
    // it must not become a second Enter.
    for (std::size_t slice : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        PasteQueue paste;
        paste.add(text, Nanos{7});
        std::vector<KeyEvent> keys;
        while (!paste.empty()) {
            const std::vector<KeyEvent> part = paste.take(slice);
            // The slice is an upper limit; a shorter part is allowed.
            ASSERT_LE(part.size(), slice);
            keys.insert(keys.end(), part.begin(), part.end());
        }
        // Fatal, since the loop below indexes both lists by the same number.
        ASSERT_EQ(keys.size(), whole.size()) << "slice " << slice;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].kind, whole[i].kind) << i;
            EXPECT_EQ(keys[i].ch, whole[i].ch) << i;
            EXPECT_EQ(keys[i].at, Nanos{7}) << "a pasted key carries the time of the paste";
        }
    }
}

TEST(PasteQueue, APasteAddedDuringOneComesAfterIt) {
    PasteQueue paste;
    paste.add("12", Nanos{0});
    // Takes the '1' and leaves the '2' waiting when the next paste arrives.
    ASSERT_EQ(paste.take(1).size(), 1u);
    paste.add("3", Nanos{1});
    std::string chars;
    // One take runs on from the rest of the first paste into the second: "2", then "3".
    for (const KeyEvent& key : paste.take(10)) chars += static_cast<char>(key.ch);
    EXPECT_EQ(chars, "23");
    EXPECT_TRUE(paste.empty());
    paste.add(std::string(1000, 'x'), Nanos{2});
    // Drops all that is still waiting; taking from the empty queue afterwards gives no keys.
    paste.clear();
    EXPECT_TRUE(paste.empty());
    EXPECT_TRUE(paste.take(10).empty());
}

}  // namespace
}  // namespace kukka::window
