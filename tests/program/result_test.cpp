// The result screen: scale, bar and verdict, then the findings, for whole quizzes.
#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "program/quiz/further_findings.hpp"
#include "program/quiz/hippie_result.hpp"
#include "program/quiz/hippie_value.hpp"

namespace kukka::testing {
namespace {

const std::string kLabels = "    Normaali                        Melkein hippi              Täyshippi";
// Four blanks, then 17 groups of four characters and a closing tick: the scale runs from column 5
// to column 73, with a tick in every fourth column.
const std::string kScale = "    " + repeat("│---", 17) + "│";
const std::string kHeading = "Mitä muuta kukkaviisari sai selville sinusta:";
// As wide as the heading above it, 45 characters. The parentheses matter: braces would build a
// two-character string from the values 45 and '-'.
const std::string kHyphens(45, '-');

// The bar starts in column 5 under the first tick, so n blocks end in column n + 4.
std::string bar(int blocks) { return "    " + repeat("█", blocks); }

struct ResultTest : ProgramTest {
    // A whole quiz from the menu, stopping at the result screen's wait.
    const Display& resultOf(const AnswerList& list) {
        host.type("1\n");
        typeQuiz(host, list);
        runMenu();
        // The reference points into the fixture's own list of frames, so a test must read the
        // screen before it runs the program again.
        return frames().back();
    }

    // Takes the screen from row 1 without gaps, with "" for an empty row, and requires everything
    // below the list to be blank. A surplus finding therefore fails the test just as a missing one
    // does. It is static and reads only the given screen, so it also serves runs other than the
    // fixture's.
    static void expectRows(const Display& s, const std::vector<std::string>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(row(s, static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
        EXPECT_TRUE(rowsBlank(s, static_cast<int>(rows.size()) + 1, 30)) << screenText(s);
        for (int r = 1; r <= 30; ++r) {
            const auto colours = rowColours(s, r);
            // A blank row yields no colours, so only rows with text are held to colour 7.
            if (!colours.empty()) {
                EXPECT_EQ(colours, std::vector<int>{7}) << "row " << r;
            }
        }
    }
};

TEST_F(ResultTest, ValueTenWithATwoLineVerdict) {
    const Display& s = resultOf({1, 1, 1, 2, 3, 1, 2, 4, 3, 2, 1});
    ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_ten");
    expectRows(s, {"Hippiysarvosi ilmaistaan palkkina.", "", kLabels, kScale, bar(52), "",
                   "Olet hippi. Et ihan 90%, mutta tarpeeksi. Kannattaisi vähän miettiä", "elämäänsä.",
                   "", kHeading, kHyphens});
    // 52 blocks after four blanks end in column 56, and column 57 must be empty. Cells hold code
    // page 437 bytes, so the block is converted before it is compared.
    EXPECT_EQ(s.cell(5, 56).ch, cpByte("█"));
    EXPECT_EQ(s.cell(5, 57).ch, ' ');
}

TEST_F(ResultTest, ValueElevenWithFourFindings) {
    // Answer 6 = 2 gives the rectangle line, 8 = 3 the metal line, 9 = 2 the golf line and 10 = 1
    // the Ulrik text. That last finding takes two rows, so four findings fill five.
    const Display& s = resultOf({1, 1, 1, 2, 1, 2, 2, 3, 2, 1, 2});
    ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_eleven");
    expectRows(s, {"Hippiysarvosi ilmaistaan palkkina.", "", kLabels, kScale, bar(60), "",
                   "Olet hippi. Sinusta on hippiä noin 90-95%", "", kHeading, kHyphens,
                   "-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!",
                   "-Olet saatananpalvoja ja pahinta lajia!",
                   "-Golf ei ole normaalien harrastus!",
                   "-Oletko ajatellut mennä psykiatrille? Et voi olla (täysin) normaali jos",
                   "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!"});
}

TEST_F(ResultTest, NoFindingLeavesHeadingAlone) {
    // FindingTextTest starts from this same set of answers, which must produce no finding of its
    // own.
    const Display& s = resultOf({2, 2, 2, 2, 2, 1, 2, 4, 3, 2, 1});
    ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_none");
    expectRows(s, {"Hippiysarvosi ilmaistaan palkkina.", "", kLabels, kScale, bar(12), "",
                   "Ei ole vielä syytä huoleen.", "", kHeading, kHyphens});
}

TEST_F(ResultTest, MostFindingsEndInRowNineteen) {
    const std::vector<std::string> top = {"Hippiysarvosi ilmaistaan palkkina.", "", kLabels, kScale, bar(52), "",
                                          "Olet hippi. Et ihan 90%, mutta tarpeeksi. Kannattaisi vähän miettiä",
                                          "elämäänsä.", "", kHeading, kHyphens};
    // Answer 9 selects fishing (1) or golf (2), so one quiz cannot show both lines. Each pass has
    // its own run, which keeps keys, frames and answers of the first out of the second.
    for (int ninth : {1, 2}) {
        ProgramRun run;
        run.host.type("1\n");
        typeQuiz(run.host, {1, 1, 3, 1, 1, 2, 1, 7, ninth, 1, 3});
        run.runMenu();
        const Display& s = run.frames().back();
        ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_most");
        std::vector<std::string> rows = top;
        // The two findings stand at different places in the order: fishing comes before the
        // rectangle line, golf after the career line. The four middle rows therefore shift by one
        // between the passes.
        for (const char* line : {"-Olet skinhead. Muuta vaikka Joensuuhun ;)", "-Olet NÖSSÖ, ja pahinta lajia.",
                                 ninth == 1 ? "-Senkin kalastaja! Kalastus on tyhmää ja idioottimaista! Lopeta se!"
                                            : "-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!",
                                 ninth == 1 ? "-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!" : "-Olet rasisti.",
                                 ninth == 1 ? "-Olet rasisti." : "-Oletko ajatellut uraa maataloussihteerinä?",
                                 ninth == 1 ? "-Oletko ajatellut uraa maataloussihteerinä?"
                                            : "-Golf ei ole normaalien harrastus!",
                                 "-Oletko ajatellut mennä psykiatrille? Et voi olla (täysin) normaali jos",
                                 "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!"})
            rows.push_back(line);
        SCOPED_TRACE("answer 9 = " + std::to_string(ninth));
        expectRows(s, rows);
        // Eleven rows from the top of the screen to the hyphens, then eight rows of findings, in
        // both passes.
        EXPECT_EQ(rows.size(), 19u);
    }
}

TEST_F(ResultTest, SecondQuizShowsOnlyItsOwnAnswers) {
    host.type("1\n");
    // This first quiz raises many findings and the second raises none, so anything left over from
    // it would show below the second heading.
    typeQuiz(host, {1, 1, 3, 1, 1, 2, 1, 7, 1, 1, 3});
    host.modifier();  // leaves the first result
    host.type("1\n");
    typeQuiz(host, {2, 2, 2, 2, 2, 1, 2, 4, 3, 2, 1});
    runMenu();
    const Display& s = frames().back();
    ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_second");
    EXPECT_EQ(framesWhere(showsResult).size(), 2u);
    expectRows(s, {"Hippiysarvosi ilmaistaan palkkina.", "", kLabels, kScale, bar(12), "",
                   "Ei ole vielä syytä huoleen.", "", kHeading, kHyphens});
    // All eleven slots hold the second quiz's answers; the findings are drawn from these slots.
    EXPECT_EQ(answers.slots, (std::array<std::int16_t, 11>{2, 2, 2, 2, 2, 1, 2, 4, 3, 2, 1}));
}

TEST_F(ResultTest, DefinitionPathCountsAnswerFourAsThree) {
    // 1, 1, 1, 3, 2: base 11 - 5 = 6, drugs add nothing, the world's hate adds 2.
    const Display& s = resultOf({1, 1, 1, 3, 2, 1, 2, 4, 3, 2, 1});
    ASSERT_TRUE(showsResult(s)) << keepFrame(s, "result_definition");
    // 34 blocks end in column 38, which is the bar of value 8, the sum worked out above.
    EXPECT_EQ(row(s, 5), bar(34));
    EXPECT_EQ(row(s, 7), "Olet vielä melko normaali. Mutta myös hippiysraja lähestyy...");
}

// Each value's bar and verdict, shown on their own.
struct VerdictCase {
    int value;
    // The bar's last column, four more than its block count: value 3 ends in column 7 with 3
    // blocks, value 12 in column 73 with 69, the full width of the scale.
    int barEndColumn;
    const char* first;
    const char* second;  // empty: one line
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << "value " << c.value; }

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, BarEndsInItsColumnAndVerdictFollows) {
    const VerdictCase& c = GetParam();
    HeadlessHost host;
    Console console(host);
    // No menu runs in this test, so it selects the graphics mode itself before the result is
    // drawn.
    console.setMode(ScreenMode::Vga16);
    showHippieResult(console, originalCatalogue(), static_cast<std::int16_t>(c.value));
    const Display& s = console.screen();
    EXPECT_EQ(row(s, 5), bar(c.barEndColumn - 4));
    // The argument false keeps trailing blanks, which some verdicts have. Only as many bytes as
    // the expected text holds are compared; both sides are UTF-8, so the byte counts agree.
    EXPECT_EQ(row(s, 7, false).substr(0, std::string(c.first).size()), c.first);
    const bool twoLines = std::string(c.second).size() > 0;
    // For a one-line verdict the expected text is empty, which also proves that nothing is printed
    // below it.
    EXPECT_EQ(row(s, 8), c.second);
    // The cursor waits in column 1 of the row after the verdict: row 8 after one line, row 9 after
    // two.
    EXPECT_EQ(s.cursorRow, twoLines ? 9 : 8);
    EXPECT_EQ(s.cursorCol, 1);
    EXPECT_EQ(s.foreground, 7);
    // The verdict's own trailing blanks are printed; they stay inside the row.
    EXPECT_LE(cpLength(row(s, 7)), 80u);
    if (c.value == 12) {
        EXPECT_EQ(s.cell(4, c.barEndColumn).ch, cpByte("│"));  // under the last tick mark
    }
}

// The steps between bar ends are uneven (7, 12, 16, 24, 32 and so on), so each value needs its own
// entry and none can be computed from its neighbours.
INSTANTIATE_TEST_SUITE_P(Values, VerdictTest, ::testing::Values(
    VerdictCase{3, 7, "Et ole hippi. Onnitteluni. Voit elää normaalia elämää.", ""},
    VerdictCase{4, 12, "Kuten näet, olet aika normaali tyyppi.   ", ""},
    VerdictCase{5, 16, "Ei ole vielä syytä huoleen. ", ""},
    VerdictCase{6, 24, "Lähestyt hippiydenrajaa, mutta sinussa on vielä normaaliutta. ", ""},
    VerdictCase{7, 32, "Kannattaisi katsoa mitä tekee, olet normaali, mutta...  ", ""},
    VerdictCase{8, 38, "Olet vielä melko normaali. Mutta myös hippiysraja lähestyy...", ""},
    VerdictCase{9, 48, "Sinusta voi tulla vielä kunnon ihminen, mutta se vaatii erittäin paljon",
                "uurastusta. Jos olisit vielä vähän hipimpi, jäisit sille tiellesi."},
    VerdictCase{10, 56, "Olet hippi. Et ihan 90%, mutta tarpeeksi. Kannattaisi vähän miettiä", "elämäänsä."},
    VerdictCase{11, 64, "Olet hippi. Sinusta on hippiä noin 90-95% ", ""},
    VerdictCase{12, 73, "Olet niin hippi kuin olla voi. Siis 100% Toivottavasti olet edes ylpeä",
                "hippiydestäsi."}));

// Findings for chosen answer sets; the rest answered so that nothing else fires.
struct FindingCase {
    // Also becomes the generated test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    // Overrides laid over the base answers; questions that are not listed keep their base answer.
    std::vector<std::pair<int, int>> answers;  // question, answer
    std::vector<const char*> lines;
};
void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }

class FindingTextTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(FindingTextTest, PrintsTheseLinesInOrder) {
    QuizAnswers a = toAnswers({2, 2, 2, 2, 2, 1, 2, 4, 3, 2, 1});
    // answer() takes the question's number, counted from 1, and gives access to the slot itself,
    // so the assignment changes the set.
    for (auto [question, answer] : GetParam().answers) a.answer(question) = static_cast<std::int16_t>(answer);
    std::vector<std::string> got;
    // The catalogue's lines are in code page 437 and are converted before being compared with the
    // UTF-8 literals here.
    for (std::string_view line : furtherFindingLines(originalCatalogue(), a)) got.push_back(cp437ToUtf8(line));
    EXPECT_EQ(got, std::vector<std::string>(GetParam().lines.begin(), GetParam().lines.end()));
}

// Several cases differ in one or two answers to show which of them decides. Fishing turns into the
// relaxed type when answer 8 goes from 5 to 6. Metal with long hair gives no line when answer 1 is
// 2, even with answer 5 = 1, and the milder line when answer 1 is 1 and answer 5 is 2.
INSTANTIATE_TEST_SUITE_P(Sets, FindingTextTest, ::testing::Values(
    FindingCase{"BaldHostileUlrik", {{3, 3}, {11, 3}, {10, 1}},
                {"-Olet skinhead. Muuta vaikka Joensuuhun ;)", "-Olet rasisti.",
                 "-Oletko ajatellut mennä psykiatrille? Et voi olla (täysin) normaali jos",
                 "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!"}},
    FindingCase{"BaldHostile", {{3, 3}, {11, 3}, {10, 2}},
                {"-Olet skinhead, mutta miksi et ihaile Ulrikia?", "-Olet rasisti."}},
    FindingCase{"FishingRelaxed", {{9, 1}, {8, 6}}, {"-Olet RENTO tyyppi. Se on pahempaa kuin hippiys! Lopeta!"}},
    FindingCase{"Fishing", {{9, 1}, {8, 5}}, {"-Senkin kalastaja! Kalastus on tyhmää ja idioottimaista! Lopeta se!"}},
    FindingCase{"MetalNotHated", {{3, 1}, {8, 3}, {1, 2}, {5, 1}}, {}},
    FindingCase{"MetalMild", {{3, 1}, {8, 3}, {1, 1}, {5, 2}}, {"-Olet saatananpalvoja."}},
    FindingCase{"MetalStrong", {{3, 1}, {8, 3}, {1, 3}, {5, 3}}, {"-Olet saatananpalvoja ja pahinta lajia!"}},
    FindingCase{"CheekMetal", {{7, 1}, {8, 3}}, {}},
    FindingCase{"CheekEppu", {{7, 1}, {8, 6}}, {}},
    FindingCase{"CheekBeatles", {{7, 1}, {8, 7}}, {"-Olet NÖSSÖ, ja pahinta lajia."}},
    FindingCase{"BaldBeatles", {{3, 3}, {8, 7}}, {"-Oletko ajatellut uraa maataloussihteerinä?"}},
    FindingCase{"Rectangle", {{6, 2}}, {"-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kukka::testing
