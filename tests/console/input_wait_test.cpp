// Line input, the type-ahead queue and timed waits on the virtual clock.
#include "console_fixture.hpp"
#include "tests/console/line_parse_cases.hpp"

namespace kukka {
namespace {
using testing::ConsoleTest;
using testing::row;

// Feeds scripted keys to a console in the 640x480 mode and checks what line input, the key queue
// and timed waits make of them. Keys are scripted on the host first, some with a tick at which
// they arrive, and the console takes them when it next waits or reads. Time is the host's tick
// count, so waits of many seconds pass at once. The last tests cover the clock and the random
// numbers without this fixture.
struct InputConsoleTest : ConsoleTest {
    void SetUp() override { console.setMode(ScreenMode::Vga16); }
};

TEST_F(InputConsoleTest, PromptEchoAndOneLineBreak) {
    host.type("4\n");
    console.locate(23, 1);
    EXPECT_EQ(console.inputText("Näpäytä numeroa"_cp), "4");
    EXPECT_EQ(row(screen(), 23), "Näpäytä numeroa? 4");
    EXPECT_EQ(screen().cursorRow, 24);
    EXPECT_EQ(screen().cursorCol, 1);
}

TEST_F(InputConsoleTest, EchoUsesTheForegroundColour) {
    console.color(10);
    host.type("9\n");
    console.inputNumber("VASTAUS");
    // "VASTAUS? " takes nine columns, so the entry starts in column 10.
    EXPECT_EQ(screen().cell(1, 10).ch, '9');
    EXPECT_EQ(screen().cell(1, 10).fg, 10);
}

TEST_F(InputConsoleTest, BackspaceRemovesTheCharacterBeforeTheCursor) {
    host.type("12\b3\n");
    EXPECT_EQ(console.inputNumber("VASTAUS"), 13);
    EXPECT_EQ(row(screen(), 1), "VASTAUS? 13");
    host.type("\b\b5\n");  // backspace on an empty line does nothing
    EXPECT_EQ(console.inputNumber("VASTAUS"), 5);
    EXPECT_EQ(row(screen(), 2), "VASTAUS? 5");
}

TEST_F(InputConsoleTest, BackspaceAcrossAWrappedLine) {
    console.locate(1, 70);
    // Columns 72 to 80 hold "a" to "i", and "jk" wraps to row 2. The third backspace has to step
    // back over the row edge to remove "i".
    host.type("abcdefghijk\b\b\b\n");  // prompt "? " at 70-71, text from column 72
    EXPECT_EQ(console.inputText(""), "abcdefgh");
    EXPECT_EQ(row(screen(), 1), std::string(69, ' ') + "? abcdefgh");
    EXPECT_EQ(row(screen(), 2), "");
}

TEST_F(InputConsoleTest, AtMost255CharactersFurtherKeysBeep) {
    // 258 digits are three more than fit, hence the three beeps. Enter is still accepted on a full
    // line.
    host.type(std::string(258, '1') + "\n");
    const std::string line = console.inputText("");
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(host.beeps(), 3);
}

TEST_F(InputConsoleTest, RedoFromStartBelowTheEntry) {
    console.locate(14, 1);
    host.type("x\n2\n");
    EXPECT_EQ(console.inputNumber("VASTAUS"), 2);
    EXPECT_EQ(row(screen(), 14), "VASTAUS? x");
    EXPECT_EQ(row(screen(), 15), "");
    EXPECT_EQ(row(screen(), 16), "Redo from start");
    EXPECT_EQ(row(screen(), 17), "VASTAUS? 2");
}

TEST_F(InputConsoleTest, OverflowThenRedo) {
    console.locate(14, 1);
    // 40000 is above 32767, the largest value accepted, so the overflow is reported first and the
    // entry is then asked again.
    host.type("40000\n3\n");
    EXPECT_EQ(console.inputNumber("VASTAUS"), 3);
    EXPECT_EQ(row(screen(), 15), "");
    EXPECT_EQ(row(screen(), 16), "Overflow");
    EXPECT_EQ(row(screen(), 17), "Redo from start");
    EXPECT_EQ(row(screen(), 18), "VASTAUS? 3");
}

TEST_F(InputConsoleTest, TextWithTwoItemsIsAskedAgain) {
    // The comma makes two items where one is wanted. In the second entry the blanks around the
    // word are dropped.
    host.type("1,2\n  ok \n");
    EXPECT_EQ(console.inputText("P"), "ok");
    EXPECT_EQ(row(screen(), 3), "Redo from start");
}

TEST_F(InputConsoleTest, OtherKeysAndModifiersDoNotEnterTheLine) {
    host.type("1").press(KeyEvent::Kind::Other).modifier().type("2\n");
    EXPECT_EQ(console.inputText(""), "12");
}

TEST_F(InputConsoleTest, WaitForEnterConsumesEverythingUpToEnter) {
    host.type("ab\ncd\n");
    console.waitForEnter();
    EXPECT_EQ(console.inputText(""), "cd");
    EXPECT_EQ(row(screen(), 1), "? cd");  // nothing was shown while waiting
}

TEST_F(InputConsoleTest, SleepEndsAtAKeyThatStaysQueued) {
    host.type("\n");
    // Zero seconds means no time limit: the wait lasts until a key ends it, and throws if the
    // script has none left.
    console.sleepSeconds(0);
    EXPECT_EQ(console.queuedKeys(), 1u);
    EXPECT_EQ(console.inputText(""), "");  // the Enter ends the input at once
}

TEST_F(InputConsoleTest, SleepCharacterKeyStartsTheNextEntry) {
    host.type("1").type("\n");
    console.sleepSeconds(10);
    EXPECT_EQ(console.inputText(""), "1");
}

TEST_F(InputConsoleTest, QueuedKeysDoNotEndTheWait) {
    // A key typed before the wait ends nothing; the modifier at tick 40 does.
    host.type("\n").modifier(40);
    console.sleepSeconds(0);  // Enter ends this one and stays queued
    // The Enter already queued is passed over, so the wait runs on to tick 40, well before its own
    // limit of 182 ticks.
    console.sleepSeconds(10);
    EXPECT_EQ(host.ticks(), 40);
    EXPECT_EQ(console.queuedKeys(), 1u);
}

TEST_F(InputConsoleTest, ModifierEndsTheWaitAndQueuesNothing) {
    host.modifier();
    console.sleepSeconds(0);
    EXPECT_EQ(console.queuedKeys(), 0u);
}

struct SleepCase {
    int seconds;
    std::int64_t ticks;
};

class SleepTicksTest : public ::testing::TestWithParam<SleepCase> {};

TEST_P(SleepTicksTest, TimesOutAfterItsTicks) {
    HeadlessHost host;
    Console console(host);
    console.sleepSeconds(GetParam().seconds);
    EXPECT_EQ(host.ticks(), GetParam().ticks);
    EXPECT_EQ(sleepTicks(GetParam().seconds), GetParam().ticks);
}

// The values fit 18.2 ticks a second rounded to the nearest tick: 3 seconds are 54.6, so 55, and 1
// second is 18.2, so 18.
INSTANTIATE_TEST_SUITE_P(Table, SleepTicksTest,
                         ::testing::Values(SleepCase{1, 18}, SleepCase{3, 55}, SleepCase{5, 91}, SleepCase{10, 182}));

TEST_F(InputConsoleTest, KeyBeforeTheDeadlineEndsTheWaitThere) {
    host.type("x", 50);
    console.sleepSeconds(10);
    EXPECT_EQ(host.ticks(), 50);
    host.type("\n");
    EXPECT_EQ(console.inputText(""), "x");
}

TEST_F(InputConsoleTest, QueueHoldsFifteenKeysThenBeeps) {
    // Keys arriving during waits that end: each is queued.
    for (int i = 0; i < 17; ++i) {
        // Each wait takes one key into the queue. The first 15 fit, and the last two beep and are
        // lost.
        host.type("a");
        console.sleepSeconds(0);
    }
    EXPECT_EQ(console.queuedKeys(), kKeyQueueCapacity);
    EXPECT_EQ(host.beeps(), 2);
}

TEST_F(InputConsoleTest, WaitWithExhaustedScriptThrows) {
    EXPECT_THROW(console.sleepSeconds(0), ScriptExhausted);
    EXPECT_THROW(console.inputText(""), ScriptExhausted);
}

TEST_F(InputConsoleTest, CloseEndsTheProgram) {
    host.type("12").press(KeyEvent::Kind::Close);
    try {
        // Closing leaves the input by an exception, so the "12" typed so far is never returned.
        // The start-up mode is already back when it is caught.
        console.inputText("");
        FAIL() << "input returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(console.mode(), ScreenMode::StartupText);
}

TEST(ConsoleClock, TimerSecondsHasHundredths) {
    HeadlessHost host;
    host.setTimeOfDay(3723.456);
    Console console(host);
    // Further digits are cut off, not rounded: 3723.456 would otherwise give 3723.46.
    EXPECT_FLOAT_EQ(console.timerSeconds(), 3723.45f);
}

TEST(ConsoleRandom, SeededSequencesRepeatAndStayBelowOne) {
    Random a, b, c;
    a.randomize(43200.5);
    b.randomize(43200.5);
    // One hundredth of a second away from the other seed, which must be enough for another
    // sequence.
    c.randomize(43200.51);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        float x = a.rnd();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        ASSERT_EQ(x, b.rnd());
        // Once a difference is found, c is no longer advanced; a single difference is all the test
        // needs.
        differs = differs || x != c.rnd();
    }
    EXPECT_TRUE(differs);
}

TEST(ConsoleRandom, ASeedGivesTheSameSequenceInEveryBuild) {
    Random r;
    r.randomize(cases::kRandomSeed);
    // Multiplying by 2^24 gives back the whole number behind each value. A float holds 24
    // significant bits, so the comparison is exact.
    for (long bits : cases::kRandomFirstBits) EXPECT_EQ(r.rnd() * 16777216.0f, static_cast<float>(bits));
}

}  // namespace
}  // namespace kukka
