// Ending the program: the start-up text mode comes back, and the error report.
#include "console_fixture.hpp"

namespace kukka {
namespace {
using testing::row;

// Runs short programs on the headless host and checks what is left when they end: the outcome, the
// last screen and the text written to the start-up output. The scripted keys decide whether an
// ending that waits for a key can finish.
TEST(Ending, EndProgramReturnsToTheStartupTextWhenTheModeChanged) {
    HeadlessHost host;
    RunOutcome out = runHeadless(host, [](Console& c) {
        c.printLine("report");
        c.setMode(ScreenMode::Vga16);
        c.printLine("menu");
        c.endProgram();
    });
    EXPECT_EQ(out.how, RunOutcome::How::Ended);
    EXPECT_EQ(out.exitCode, 0);
    ASSERT_NE(host.lastScreen(), nullptr);
    EXPECT_EQ(host.lastScreen()->mode, ScreenMode::StartupText);
    EXPECT_EQ(row(*host.lastScreen(), 1), "");  // the text mode came back cleared
}

TEST(Ending, EndProgramInTheStartupTextKeepsTheMessage) {
    HeadlessHost host;
    runHeadless(host, [](Console& c) {
        c.printLine("Kuvatiedostoa ei löydy."_cp);
        c.endProgram();
    });
    EXPECT_EQ(row(*host.lastScreen(), 1), "Kuvatiedostoa ei löydy.");
    // The start-up output keeps the code page 437 byte, 0x94 for ö, while row() above converts the
    // screen text to UTF-8.
    EXPECT_EQ(host.startupOutput(), "Kuvatiedostoa ei l\x94ydy.\n");
}

struct ErrorCase {
    Console::RuntimeError error;
    const char* message;
};

class RuntimeErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrorTest, ReportsWaitsForAKeyAndEnds) {
    HeadlessHost host;
    host.type("x");
    RunOutcome out = runHeadless(host, [](Console& c) {
        c.printInline("work");
        c.runtimeError(GetParam().error);
    });
    EXPECT_EQ(out.how, RunOutcome::How::Ended);
    // The scripted key is used up, so the report did wait for it before ending.
    EXPECT_EQ(host.scriptLeft(), 0u);
    // The program left the cursor after "work", so a line break comes before the message.
    EXPECT_EQ(host.startupOutput(), std::string("work\n") + GetParam().message + "\nHit any key to return to system");
}

INSTANTIATE_TEST_SUITE_P(Both, RuntimeErrorTest,
                         ::testing::Values(ErrorCase{Console::RuntimeError::DivisionByZero, "Division by zero"},
                                           ErrorCase{Console::RuntimeError::Overflow, "Overflow"}));

TEST(Ending, RuntimeErrorWithoutAKeyWaits) {
    HeadlessHost host;
    // With no key in the script the wait cannot finish, so the run counts as exhausted and not as
    // ended.
    RunOutcome out = runHeadless(host, [](Console& c) { c.runtimeError(Console::RuntimeError::Overflow); });
    EXPECT_EQ(out.how, RunOutcome::How::ScriptExhausted);
}

}  // namespace
}  // namespace kukka
