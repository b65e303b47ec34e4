// The information, credits and farewell screens behind menu choices 2, 3 and 4.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "program_fixture.hpp"

namespace kukka::testing {
namespace {

using ScreensTest = ProgramTest;

// Runs menu choices 2, 3 and 4 on a headless host and checks the recorded frames row by row: text,
// colour, cursor and, for the farewell, time. Most tests queue the keys, run the menu loop and
// then read the last frame or the frames picked by a condition. Rows and columns on screen count
// from 1, while string offsets count from 0. Helpers that measure columns convert rows back to
// code page 437, where one byte is one column. Names in the credits are not spelled out but read
// from one row and compared with the others.
void expectColour(const Display& s, int colour) {
    for (int r = 1; r <= 30; ++r) {
        // Rows without any colour are skipped; the others must use the expected colour and no
        // second one.
        const auto colours = rowColours(s, r);
        if (!colours.empty()) {
            EXPECT_EQ(colours, std::vector<int>{colour}) << "row " << r;
        }
    }
}

TEST_F(ScreensTest, InfoScreenShowsSixLinesAndTheSignature) {
    // No key follows the choice, so the run stops on this screen and the last frame is the one to
    // check.
    host.type("2\n");
    runMenu();
    const Display& s = frames().back();
    EXPECT_EQ(row(s, 1), "Kukkaviisari mittaa yhdentoista kysymyksen avulla, oletko HIPPI.") << keepFrame(s, "info");
    EXPECT_EQ(row(s, 2), "Tällä kertaa hippiys ei ole katsojan silmässä, vaan tämä ohjelma vääntää");
    EXPECT_EQ(row(s, 3), "prosessorisi laskukyvyn äärimmäisille rajoille. Samalla se myös kertoo");
    EXPECT_EQ(row(s, 4), "muita asioita, joita et itsestäsi välttämättä tiedä. Tämän ohjelman tulok-");
    EXPECT_EQ(row(s, 5), "set kannattaa ottaa huumorilla, mutta eikös asioilla tuppaa olemaan totta");
    EXPECT_EQ(row(s, 6), "toinen puoli? ;)");
    // 46 blanks, the maker's name, a blank and a four-digit year: 59 characters.
    const std::string signature = row(s, 7);
    EXPECT_EQ(cpLength(signature), 59u) << signature;
    // 46 blanks and the 9 characters of "RoutaKit " make 55, so the year's digits stand at offsets
    // 55 to 58. Any four digits pass.
    EXPECT_EQ(signature.substr(0, 55), std::string(46, ' ') + "RoutaKit ");
    for (std::size_t i = 55; i < 59 && i < signature.size(); ++i)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(signature[i]))) << signature;
    EXPECT_TRUE(rowsBlank(s, 8, 30));
    expectColour(s, 9);
}

// The modifier key leaves the screen, and the same choice opens it again. Equal cells and pixels
// mean that nothing of the first visit or of the menu between them shows in the second drawing.
TEST_F(ScreensTest, ChoosingAgainDrawsTheSameScreen) {
    for (const char* choice : {"2\n", "3\n"}) {
        // A run of its own for each choice, so the frames of one do not count for the other.
        ProgramRun run;
        run.host.type(choice).modifier().type(choice);
        run.runMenu();
        const auto menus = run.framesWhere(showsMenu);
        const auto screens = run.framesWhere([](const Display& s) { return !showsMenu(s); });
        // Must hold before screens[0] and screens[1] are read.
        ASSERT_EQ(screens.size(), 2u) << choice;
        EXPECT_EQ(run.frames()[screens[0]].cells, run.frames()[screens[1]].cells) << choice;
        EXPECT_EQ(run.frames()[screens[0]].pixels, run.frames()[screens[1]].pixels) << choice;
        EXPECT_GE(menus.size(), 2u);
    }
}

// A role line: 11 blanks, the label from column 12, dots up to column 30, the credit from 31.
std::string creditOf(const Display& s, int r, const std::string& label, bool blankBeforeCredit = false) {
    // In UTF-8 the "ä" of "Minä itse" takes two bytes and would shift every offset after it.
    const std::string line = utf8ToCp437(row(s, r));
    const std::string cpLabel = utf8ToCp437(label);
    // The helper is called for several rows, so a failure inside it needs the row's number and
    // text to be traced.
    SCOPED_TRACE("row " + std::to_string(r) + ": " + row(s, r));
    EXPECT_EQ(line.substr(0, 11), std::string(11, ' '));
    EXPECT_EQ(line.substr(11, cpLabel.size()), cpLabel);
    // Offset where the dots end. "Idea" ends at offset 15 and has 15 dots up to 30; "Grafiikat"
    // ends at 20 and has 9 dots up to 29, then a blank. A label must be shorter than this space,
    // as the subtraction is unsigned.
    const std::size_t dotsEnd = blankBeforeCredit ? 29 : 30;
    EXPECT_EQ(line.substr(11 + cpLabel.size(), dotsEnd - 11 - cpLabel.size()),
              std::string(dotsEnd - 11 - cpLabel.size(), '.'));
    if (blankBeforeCredit) {
        EXPECT_EQ(line[29], ' ');
    }
    EXPECT_GT(line.size(), 30u);
    EXPECT_NE(line[30], ' ');
    // A failed EXPECT does not stop the helper, and substr(30) throws on a line shorter than that,
    // so a short line gives an empty credit.
    return line.size() > 30 ? cp437ToUtf8(line.substr(30)) : "";
}

// Eight names written together, "3x" before the fourth, "JNE." at the end.
std::vector<std::string> greetedNames(const std::string& utf8) {
    const std::string cp = utf8ToCp437(utf8);
    std::vector<std::string> names;
    std::string rest = cp;
    if (!rest.ends_with("JNE.")) return {};
    rest.resize(rest.size() - 4);
    auto isCapital = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 'A' && b <= 'Z') || b == 0x8E || b == 0x99;  // Ä, Ö
    };
    std::size_t i = 0;
    while (i < rest.size()) {
        // With three names taken, "3x" must come next. The scan for a name's end also stops at
        // "3", so the mark does not become part of the third name.
        if (names.size() == 3) {
            if (rest.compare(i, 2, "3x") != 0) return {};
            i += 2;
        }
        if (!isCapital(rest[i])) return {};
        std::size_t end = i + 1;
        while (end < rest.size() && !isCapital(rest[end]) && rest[end] != '3') ++end;
        names.push_back(cp437ToUtf8(rest.substr(i, end - i)));
        i = end;
    }
    return names;
}

TEST_F(ScreensTest, CreditsScreenLayout) {
    host.type("3\n");
    runMenu();
    const Display& s = frames().back();
    EXPECT_EQ(row(s, 1), "RoutaKit TEAM:") << keepFrame(s, "credits");
    EXPECT_EQ(row(s, 2), "");
    // The name read here becomes the measure for rows 4 to 7 and for the start of the testers'
    // row.
    const std::string personA = creditOf(s, 3, "Idea");
    EXPECT_FALSE(personA.empty());
    EXPECT_EQ(personA.find(' '), std::string::npos);
    EXPECT_EQ(creditOf(s, 4, "Koodaus"), personA);
    EXPECT_EQ(creditOf(s, 5, "Grafiikat", true), personA);
    EXPECT_EQ(creditOf(s, 6, "Kahvinkeitto"), personA);
    EXPECT_EQ(creditOf(s, 7, "Minä itse"), personA);
    const std::string hippi = creditOf(s, 8, "Hippi");
    EXPECT_EQ(row(s, 9), "");
    const std::string testers = creditOf(s, 10, "Betatestaus");
    EXPECT_TRUE(testers.starts_with(personA + " & ")) << testers;
    // Skips the first name and the 3 characters of " & ". The minimum keeps the start within the
    // string when the check above has failed, as substr would throw past the end.
    const std::string personB = testers.substr(std::min(testers.size(), personA.size() + 3));
    EXPECT_FALSE(personB.empty());
    EXPECT_NE(personB, personA);
    EXPECT_EQ(personB.find(' '), std::string::npos);
    EXPECT_EQ(row(s, 11), "");
    EXPECT_EQ(row(s, 12), "Terveiset menevät heille:");
    EXPECT_EQ(row(s, 13), std::string(25, '-'));

    const std::vector<std::string> names = greetedNames(row(s, 14));
    ASSERT_EQ(names.size(), 8u) << row(s, 14);
    const std::string first = utf8ToCp437(names.front());
    // The credit is the first greeted name without its last letter, followed by fixed words. The
    // cut is made in code page 437 so that it removes a whole letter even if that is "ä".
    EXPECT_EQ(hippi, cp437ToUtf8(first.substr(0, first.size() - 1)) + "...ääh..emmä tiedä");
    EXPECT_LE(cpLength(row(s, 14)), 80u);
    EXPECT_TRUE(rowsBlank(s, 15, 30));
    expectColour(s, 7);
}

// The farewell frame: the last one shown before the program ends.
const Display* farewellFrame(const ProgramRun& run) {
    const auto found = run.framesWhere([](const Display& s) { return s.mode == ScreenMode::Vga16; });
    return found.empty() ? nullptr : &run.frames()[found.back()];
}

TEST(FarewellTest, EveryQuotationIsReachableAndStandsAloneOnRowOne) {
    const std::set<std::string> known = {
        "Testaa hippiysarvosi, Torstikin testasi! -RoutaKit",
        "Elämä on kovaa, hanki kypärä! -Pekkarila",
        "Mitä tämä GORE on? -R.Nurmesalo",
        "HIPIT RAUTAA (5'20) -Löytyy esim. Eppu Normaalin levyltä Repullinen hittejä",
        "Suomalainen, ruotsalainen ja norjalainen testasivat hippiysarvonsa...",
        "Jos mää en pelaa lentopalloa, niin mää pelaan RoutaKitin pelejä -T.Haapaniemi",
        "RoutaKitilla oli osuus RLV:n kuolemaan! -FBI",
        "Truth is in here! (Sanoi D.Kestrel kun näki KUKKAVIISARIN)",
        "Hippikin pelaisi, jos osaisi hän -J.Viita",
        "RoutaKit, laatua vuodesta 1995!",
        "Olen realisti. -P.Salmela",
        "Yippe-ki-ya, motherfucker! -Rick Harlow",
        "Mein führer, ich bin dagegen! -Vähemmän kuuluisa viimeinen lause",
    };
    std::set<std::string> seen;
    // Tries one seed after another until 14 different quotations have appeared, at most 2000 runs.
    for (int seed = 0; seed < 2000 && seen.size() < 14; ++seed) {
        ProgramRun run;
        run.host.type("4\n");
        // Calls the menu loop directly because the seed must be set on the same console before the
        // loop starts.
        const RunOutcome outcome = runHeadless(run.host, [&](Console& console) {
            console.randomize(seed);
            runMainMenuLoop(console, originalCatalogue(), run.answers);
        });
        ASSERT_EQ(outcome.how, RunOutcome::How::Ended);
        const Display* s = farewellFrame(run);
        ASSERT_NE(s, nullptr);
        const std::string quotation = row(*s, 1);
        EXPECT_TRUE(rowsBlank(*s, 2, 30)) << screenText(*s);
        EXPECT_EQ(rowColours(*s, 1), std::vector<int>{7});
        EXPECT_EQ(s->cursorRow, 2);
        EXPECT_LE(cpLength(quotation), 80u);
        seen.insert(quotation);
    }
    ASSERT_EQ(seen.size(), 14u);
    std::vector<std::string> made;
    for (const std::string& q : seen)
        if (!known.count(q)) made.push_back(q);
    // Of 14 quotations seen exactly one is unknown, so all 13 listed ones have appeared too.
    ASSERT_EQ(made.size(), 1u);
    // The made-up address: 65 characters, a scheme, a reserved host, the maker's folder and an index page.
    const std::string& address = made.front();
    EXPECT_EQ(cpLength(address), 65u) << address;
    EXPECT_TRUE(address.starts_with("http://")) << address;
    // The scheme takes 7 characters, so searching from offset 7 passes its slashes and finds the
    // one that ends the host.
    const std::string host = address.substr(7, address.find('/', 7) - 7);
    EXPECT_TRUE(host.ends_with(".invalid")) << host;
    EXPECT_TRUE(address.ends_with("/routakit/index.html")) << address;
}

TEST(FarewellTest, EndsAfterNinetyOneTicksWithoutAKey) {
    ProgramRun run;
    run.host.type("4\n");
    EXPECT_EQ(run.runMenu().how, RunOutcome::How::Ended);
    // The clock counts from the start of the run, so the menu before the farewell must take no
    // ticks itself.
    EXPECT_EQ(run.host.ticks(), 91);
}

TEST(FarewellTest, KeyEndsTheWaitAtOnceAndStaysQueued) {
    HeadlessHost host;
    host.type("4\n").type("x", 30);
    // The console is made here, not by runHeadless, so that its key queue can still be read after
    // the program has ended.
    Console console(host);
    QuizAnswers answers;
    bool ended = false;
    try {
        runMainMenuLoop(console, originalCatalogue(), answers);
    } catch (const ProgramEnd& end) {
        // Without this flag, a loop that returned normally would skip the catch block and its exit
        // code check unnoticed.
        ended = true;
        EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(host.ticks(), 30);
    // The waiting key is noticed but not read: "x" ends the wait at tick 30 and is still in the
    // queue.
    EXPECT_EQ(console.queuedKeys(), 1u);
}

}  // namespace
}  // namespace kukka::testing
