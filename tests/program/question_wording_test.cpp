// Questions 2 to 11 read as written, each line with the blanks that place it.
#include <gtest/gtest.h>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

struct Wording {
    int number;
    std::vector<std::string> lines;  // the question on row 5, the options from row 8 on every other row
};

// Names the question in GoogleTest's messages, where the whole list of lines would otherwise be
// printed.
void PrintTo(const Wording& w, std::ostream* os) { *os << "question " << w.number; }

class QuestionWordingTest : public ProgramTest, public ::testing::WithParamInterface<Wording> {};

// Compares whole rows, leading blanks included, so a text shifted by one column fails as surely as
// a misspelt one. Rows that are not listed go unchecked here.
TEST_P(QuestionWordingTest, ReadsAsWritten) {
    const Wording& w = GetParam();
    host.type("1\n");
    // The first entry is the menu's choice, and the loop then answers 1 to each earlier question.
    // For question 11 that makes ten answers.
    for (int q = 1; q < w.number; ++q) host.type("1\n");
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsQuestion(s, w.number)) << keepFrame(s, "wording");
    EXPECT_EQ(row(s, 5), w.lines.front());
    // Starts at 1 because element 0 is the question itself. Question 6 lists only that one line,
    // so the loop does not run for it.
    for (std::size_t k = 1; k < w.lines.size(); ++k) {
        // k = 1 gives row 8 and k = 2 row 10; the seventh option of question 8 lands on row 20.
        const int r = 6 + 2 * static_cast<int>(k);
        EXPECT_EQ(row(s, r), w.lines[k]) << "row " << r;
    }
}

// n must not be negative: the cast would turn it into a huge size, and the string constructor
// would throw. Counts stay in view here, where long runs of literal blanks would be hard to
// compare.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The hostile answer of question 11 is ours; its length is checked with the other questions.
INSTANTIATE_TEST_SUITE_P(Questions, QuestionWordingTest, ::testing::Values(
    Wording{2, {blanks(23) + "Pidätkö luonnosta ?", blanks(27) + "1 = Kyllä", blanks(27) + "2 = No en"}},
    Wording{3, {blanks(22) + "Onko sinulla pitkät hiukset ?", blanks(27) + "1 = On ja pysyy",
                blanks(27) + "2 = Ei ole, eikä tule", blanks(27) + "3 = Olen kalju"}},
    Wording{4, {blanks(23) + "Pidätkö itseäsi hippinä ?", blanks(24) + "1 = Kyllä", blanks(24) + "2 = En",
                blanks(24) + "3 = Voisiko joku kertoa, mikä se HIPPI on ?"}},
    Wording{5, {blanks(23) + "Käytätkö huumeita ?", blanks(24) + "1 = Kyllä", blanks(24) + "2 = En",
                blanks(24) + "3 = Joskus"}},
    Wording{6, {blanks(20) + "Kumpi allaolevista kuvista on ympyrä?"}},
    Wording{7, {blanks(23) + "Jos joku lyö sinua, niin...", blanks(24) + "1 = Käännän toisen posken",
                blanks(24) + "2 = Annan takaisin samalla mitalla", blanks(24) + "3 = Lähden karkuun"}},
    Wording{8, {blanks(21) + "Onko musiikkimakusi...", blanks(24) + "1 =...Oiva Sammal ja Reino Kanerva",
                blanks(24) + "2 =...Boyzone ja Backstreet Boys", blanks(24) + "3 =...Black/DOOM Metalli",
                blanks(24) + "4 =...Captain Jack ja X-Perience", blanks(24) + "5 =...Vuorikaski ja Kronfeldt",
                blanks(24) + "6 =...Eppu Normaali ja Leevi and the Leavings", blanks(24) + "7 =...The Beatles"}},
    Wording{9, {blanks(22) + "Kalastatko tahi golffaatko ?", blanks(24) + "1 = Kalastan mielelläni",
                blanks(24) + "2 = Golf on sydäntäni lähellä", blanks(24) + "3 = En harrasta kumpaakaan"}},
    Wording{10, {blanks(15) + "Mikä historian suurmies kuvastaa sinua parhaiten ?", blanks(24) + "1 = Ulrik Vahvanen",
                 blanks(24) + "2 = Milton Brackett", blanks(24) + "3 = Kunigunde I", blanks(24) + "4 = Eero Lampola"}},
    Wording{11, {blanks(20) + "Mitä mieltä olet tummaihoisista ihmisistä ?",
                 blanks(21) + "1 = Ne on ihmisiä siinä missä mekin", blanks(21) + "2 = En ota kantaa"}}));

}  // namespace
}  // namespace kukka::testing
