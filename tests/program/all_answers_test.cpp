// Properties of the hippie value, the findings and the result screen over every possible answer set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "program_fixture.hpp"
#include "program/quiz/further_findings.hpp"
#include "program/quiz/hippie_result.hpp"
#include "program/quiz/hippie_value.hpp"

namespace kukka::testing {
namespace {

// How many options each question offers, question 1 first. Their product is the 244944 sets the
// test expects, so a change here has to change that number too.
constexpr std::array<int, kQuestionCount> kOptions = {3, 2, 3, 3, 3, 2, 3, 7, 3, 4, 3};

long combinationCount() {
    long n = 1;
    for (int k : kOptions) n *= k;
    return n;
}

// Reads index as a number with mixed bases, question 1 being the lowest digit, so each index from
// 0 to combinationCount() - 1 gives a different set. Index 7 gives 7 % 3 + 1 = 2, then 2 % 2 + 1 =
// 1, then 1 % 3 + 1 = 2, and 1 for the remaining questions.
QuizAnswers combination(long index) {
    QuizAnswers a;
    for (int q = 1; q <= kQuestionCount; ++q) {
        const int options = kOptions[static_cast<std::size_t>(q - 1)];
        a.answer(q) = static_cast<std::int16_t>(index % options + 1);
        index /= options;
    }
    return a;
}

std::string describe(const QuizAnswers& a) {
    std::ostringstream out;
    out << "answers";
    for (std::int16_t v : a.slots) out << ' ' << v;
    return out.str();
}

// Which rules fired and with which of their texts: bit 2 (rule - 1) + text.
using Signature = std::uint32_t;

// Rule 3 with its second text sets bit 2 * 2 + 1 = 5. The order of the findings is lost, and nine
// rules take 18 bits.
Signature signatureOf(const std::vector<Finding>& findings) {
    Signature s = 0;
    for (const Finding& f : findings) s |= Signature{1} << (2 * (f.rule - 1) + f.textIndex);
    return s;
}

bool fired(Signature s, int rule) { return ((s >> (2 * (rule - 1))) & 3U) != 0; }
bool firedWithFirst(Signature s, int rule) { return ((s >> (2 * (rule - 1))) & 1U) != 0; }

// The bounds on which findings can come together.
bool keepsToBounds(Signature s) {
    if (fired(s, 3) && fired(s, 8)) return false;
    if (fired(s, 6) && (fired(s, 1) || fired(s, 2) || fired(s, 7))) return false;
    if (firedWithFirst(s, 3) && (fired(s, 2) || fired(s, 6) || fired(s, 7))) return false;
    if (fired(s, 1) && !fired(s, 5)) return false;
    if (fired(s, 5) && fired(s, 7) && !fired(s, 1)) return false;
    if (fired(s, 1) && firedWithFirst(s, 1) != fired(s, 9)) return false;
    return true;
}

// Every combination of rules and texts, whether or not answers can bring it.
std::set<Signature> allWithinBounds() {
    const std::array<int, 9> texts = {2, 1, 2, 1, 1, 2, 1, 1, 1};
    std::set<Signature> all;
    std::vector<int> choice(9, 0);  // 0: not fired, k: text k - 1
    for (;;) {
        Signature s = 0;
        for (int r = 0; r < 9; ++r)
            if (choice[static_cast<std::size_t>(r)] > 0) s |= Signature{1} << (2 * r + choice[static_cast<std::size_t>(r)] - 1);
        if (keepsToBounds(s)) all.insert(s);
        // Counts choice up like an odometer: rule 1 goes 0, 1, 2, and its next step passes
        // texts[0] = 2, so it returns to 0 and rule 2 advances. Once the last rule wraps as well,
        // r reaches 9 and all 1728 combinations have been tried.
        int r = 0;
        while (r < 9 && ++choice[static_cast<std::size_t>(r)] > texts[static_cast<std::size_t>(r)]) choice[static_cast<std::size_t>(r++)] = 0;
        if (r == 9) break;
    }
    return all;
}

// Broken properties: how often, and the first answers that broke each.
struct Breaks {
    std::map<std::string, std::pair<long, std::string>> byProperty;
    void add(const std::string& property, const QuizAnswers& a, const std::string& detail = {}) {
        auto& entry = byProperty[property];
        if (entry.first++ == 0) entry.second = describe(a) + (detail.empty() ? "" : ": " + detail);
    }
    void merge(const Breaks& other) {
        for (const auto& [property, entry] : other.byProperty) {
            auto& mine = byProperty[property];
            // Has to look at the count before the next line raises it. The text kept is that of
            // the first merged tally that broke the property, not necessarily of the lowest index.
            if (mine.first == 0) mine.second = entry.second;
            mine.first += entry.first;
        }
    }
};

struct Tally {
    std::array<long, 16> values{};
    std::set<Signature> signatures;
    std::size_t mostLines = 0;
    std::size_t mostRules = 0;
    Breaks breaks;
};

// A row of blanks gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const std::string& cp) { return cp.substr(0, cp.find_last_not_of(' ') + 1); }

// The result screen as shown: every printed line on its own row, in order, from row 1.
void checkScreen(const Display& s, const QuizAnswers& a, int value, const std::vector<std::string_view>& lines, Breaks& breaks) {
    // These values have a verdict of two rows, which moves everything below it down by one: value
    // 9 puts the heading on row 10 and the first finding on row 12, value 8 on rows 9 and 11.
    const int verdictRows = (value == 9 || value == 10 || value == 12) ? 2 : 1;
    if (trimmed(s.rowText(1)) != "Hippiysarvosi ilmaistaan palkkina."_cp) breaks.add("title stays on row 1", a);
    const int heading = 7 + verdictRows + 1;
    if (trimmed(s.rowText(heading - 1)) != "") breaks.add("blank row under the verdict", a);
    if (s.rowText(heading) != std::string("Mitä muuta kukkaviisari sai selville sinusta:"_cp) + std::string(35, ' '))
        breaks.add("heading below the verdict", a, cp437ToUtf8(s.rowText(heading)));
    int r = heading + 2;
    for (std::string_view line : lines) {
        if (trimmed(s.rowText(r)) != line) breaks.add("each finding on its own row", a, "row " + std::to_string(r));
        ++r;
    }
    for (int blank = r; blank <= s.geometry.rows; ++blank)
        if (trimmed(s.rowText(blank)) != "") breaks.add("nothing below the findings", a, "row " + std::to_string(blank));
    // r is now the row after the last finding, where the cursor has to stand; the bottom row has
    // to stay free.
    if (s.cursorRow != r || r > s.geometry.rows - 1) breaks.add("ends inside the viewport without scrolling", a);
}

// Starting at its own index and moving on by the number of workers, each worker checks sets no
// other one does. Each has its own host, console and tally, but the quiz functions and the
// catalogue are used by all workers at once and must not change shared data. The mode is set once,
// so text left over from the previous set would be found by checkScreen.
void tallyRange(long first, long step, Tally& tally) {
    HeadlessHost host;
    host.setRecording(false);
    Console console(host);
    console.setMode(ScreenMode::Vga16);
    QuizAnswers common = combination(0);
    for (long i = first; i < combinationCount(); i += step) {
        const QuizAnswers a = combination(i);
        const std::int16_t value = computeHippieValue(a);
        // Leaves before value is used as an index; such a set adds nothing to the other totals.
        if (value < 3 || value > 12) {
            tally.breaks.add("value from 3 to 12", a, std::to_string(value));
            continue;
        }
        ++tally.values[static_cast<std::size_t>(value)];
        const bool all1 = a.answer(1) == 1 && a.answer(2) == 1 && a.answer(3) == 1 && a.answer(4) == 1 && a.answer(5) == 1;
        const bool lowest = a.answer(1) == 2 && a.answer(2) == 2 && a.answer(3) == 3 && a.answer(4) == 3 && a.answer(5) == 2;
        if ((value == 12) != all1) tally.breaks.add("12 only from answers 1 to 5 all 1", a);
        if ((value == 3) != lowest) tally.breaks.add("3 only from answers 2, 2, 3, 3, 2", a);

        const std::vector<Finding> findings = furtherFindings(originalCatalogue(), a);
        const Signature sig = signatureOf(findings);
        tally.signatures.insert(sig);
        if (!keepsToBounds(sig)) tally.breaks.add("findings keep to their bounds", a);
        const std::vector<std::string_view> lines = furtherFindingLines(originalCatalogue(), a);
        tally.mostLines = std::max(tally.mostLines, lines.size());
        tally.mostRules = std::max(tally.mostRules, findings.size());
        if (lines.size() == 8) {
            const bool expected = a.answer(3) == 3 && a.answer(6) == 2 && a.answer(7) == 1 && a.answer(8) == 7 &&
                                  a.answer(9) != 3 && a.answer(10) == 1 && a.answer(11) == 3;
            if (!expected) tally.breaks.add("eight lines only from the one answer pattern", a);
        }
        const bool none = a.answer(6) == 1 && a.answer(9) == 3 && a.answer(10) != 1 && a.answer(11) != 3 &&
                          !fired(sig, 2) && !fired(sig, 6) && !fired(sig, 7);
        if (findings.empty() != none) tally.breaks.add("no finding exactly when", a);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // empty() has to come before front() and back(), which need at least one character.
            if (lines[k].size() > 80 || lines[k].empty() || lines[k].front() == ' ' || lines[k].back() == ' ')
                tally.breaks.add("finding lines fit and carry no blanks around them", a);
            // Rule 9's finding runs over two lines, so when it comes last, the last line is the
            // one that must not start with a hyphen.
            const bool continuation = k > 0 && findings.back().rule == 9 && k + 1 == lines.size();
            if ((lines[k].front() == '-') == continuation) tally.breaks.add("findings open with a hyphen", a);
        }
        // Each set is compared with its twin that has answers 2 and 4 at 1. Sets differing only in
        // these answers share the twin, so all of them must agree.
        common = a;
        common.answer(2) = 1;
        common.answer(4) = 1;
        if (signatureOf(furtherFindings(originalCatalogue(), common)) != sig) tally.breaks.add("answers 2 and 4 change no finding", a);

        host.modifier();  // ends the closing wait without queueing a key
        showHippieResult(console, originalCatalogue(), value);
        showFurtherFindings(console, originalCatalogue(), a);
        checkScreen(console.screen(), a, value, lines, tally.breaks);
    }
}

TEST(AllAnswersTest, ValueFindingsAndScreenKeepTheirProperties) {
    ASSERT_EQ(combinationCount(), 244944);
    // hardware_concurrency() may return 0, which would leave no worker and nothing checked.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    // tallies has its full size already, so the references handed to the workers stay valid.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(tallyRange, static_cast<long>(t), static_cast<long>(threads), std::ref(tallies[t]));
    for (std::thread& w : workers) w.join();

    Tally all;
    for (const Tally& t : tallies) {
        for (std::size_t v = 0; v < all.values.size(); ++v) all.values[v] += t.values[v];
        all.signatures.insert(t.signatures.begin(), t.signatures.end());
        all.mostLines = std::max(all.mostLines, t.mostLines);
        all.mostRules = std::max(all.mostRules, t.mostRules);
        all.breaks.merge(t.breaks);
    }
    for (const auto& [property, entry] : all.breaks.byProperty)
        ADD_FAILURE() << property << ": broken " << entry.first << " times, first by " << entry.second;

    long counted = 0;
    for (int v = 3; v <= 12; ++v) {
        EXPECT_GT(all.values[static_cast<std::size_t>(v)], 0) << "value " << v << " never occurs";
        counted += all.values[static_cast<std::size_t>(v)];
    }
    // Sets with a value outside 3 to 12 were not counted, so the sum reaches the total only if
    // there were none.
    EXPECT_EQ(counted, combinationCount());
    EXPECT_EQ(all.mostLines, 8u);
    EXPECT_EQ(all.mostRules, 7u);
    // Every set of findings that keeps to the bounds comes from some answers.
    const std::set<Signature> possible = allWithinBounds();
    std::vector<Signature> neverSeen;
    // set_difference needs both ranges sorted, which std::set guarantees.
    std::set_difference(possible.begin(), possible.end(), all.signatures.begin(), all.signatures.end(),
                        std::back_inserter(neverSeen));
    EXPECT_TRUE(neverSeen.empty()) << neverSeen.size() << " sets within the bounds never occur, e.g. " << std::hex
                                   << (neverSeen.empty() ? 0 : neverSeen.front());
    // As no possible signature is missing, equal sizes mean that none outside the bounds was seen
    // either.
    EXPECT_EQ(all.signatures.size(), possible.size());
}

}  // namespace
}  // namespace kukka::testing
