// A whole quiz in English with the worked example's answers: the result screen as reviewed,
// row for row, in tests/program/golden.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

std::string reviewed(const std::string& name) {
    std::ifstream in(std::string(KUKKA_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EnglishResult, WorkedExampleGivesTheReviewedScreen) {
    const TextCatalogue* english = catalogueFor("en");
    ASSERT_NE(english, nullptr);
    ProgramRun run;
    // Hippie value 10 from the first five; the rest bring the figures, the Satanist, golf and Ulrik.
    run.host.type("1\n");
    typeQuiz(run.host, {1, 1, 1, 2, 3, 2, 2, 3, 2, 1, 2});
    (void)runHeadless(run.host, [&](Console& console) { runMainMenuLoop(console, *english, run.answers); });
    const Display& s = run.frames().back();
    ASSERT_TRUE(showsResult(s)) << "the run stopped on " << screenKindName(s.screenId.kind);
    const std::string want = reviewed("result_worked_example_en.txt");
    ASSERT_FALSE(want.empty()) << "no reviewed screen in " << KUKKA_GOLDEN_FOLDER;
    EXPECT_EQ(screenText(s), want) << keepFrame(s, "english_result");
}

}  // namespace
}  // namespace kukka::testing
