// The nine findings rules as data, and the part of the result screen they fill.
#include "quiz/further_findings.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "console/cp437.hpp"

namespace kukka {
namespace {

// A test "answer to `question` is one of `values`"; values as a bit set.
struct AnswerIs {
    int question = 0;  // 0: no test, always holds
    // Bit n stands for answer n, so only answers 0 to 15 can be listed.
    std::uint16_t values = 0;

    // The range check comes before the shift because a negative or too large shift count is
    // undefined; an answer outside 0 to 15 simply fails. For {1, 3} the bits are binary 1010:
    // answer 3 shifts a 1 into the lowest place and holds, answer 2 shifts a 0 there and does not.
    bool holds(const QuizAnswers& answers) const {
        if (question == 0) return true;
        const std::int16_t a = answers.answer(question);
        return a >= 0 && a < 16 && ((values >> a) & 1U) != 0;
    }
};

// Builds the bit set: {1, 2, 5, 7} becomes 2 + 4 + 32 + 128 = 166. Values must lie in 0 to 15, as
// the cast drops higher bits.
constexpr AnswerIs answerIs(int question, std::initializer_list<int> values) {
    std::uint16_t bits = 0;
    for (int v : values) bits = static_cast<std::uint16_t>(bits | (1U << v));
    return {question, bits};
}

// A rule with a single text may leave otherText empty only because its firstTextWhen is kAlways.
struct FindingRule {
    std::array<AnswerIs, 3> when;  // all must hold
    AnswerIs firstTextWhen;        // otherwise the other text; no test: always the first
    FindingText firstText;
    FindingText otherText;
};

// Fills the unused places in a rule's three tests, since question 0 holds without reading an
// answer.
constexpr AnswerIs kAlways{};

// The order matters: a rule's place gives its finding number and its turn on the screen. Rules do
// not exclude each other, so answer 3 to both questions 3 and 11 yields findings 1 and 5.
const std::array<FindingRule, 9> kRules = {{
    // Bald and hostile: both answers 3.
    {{answerIs(3, {3}), answerIs(11, {3}), kAlways}, answerIs(10, {1}),
     {"-Olet skinhead. Muuta vaikka Joensuuhun ;)"_cp, {}},
     {"-Olet skinhead, mutta miksi et ihaile Ulrikia?"_cp, {}}},
    {{answerIs(7, {1}), answerIs(8, {1, 2, 5, 7}), kAlways}, kAlways,
     {"-Olet NÖSSÖ, ja pahinta lajia."_cp, {}}, {}},
    {{answerIs(9, {1}), kAlways, kAlways}, answerIs(8, {6}),
     {"-Olet RENTO tyyppi. Se on pahempaa kuin hippiys! Lopeta!"_cp, {}},
     {"-Senkin kalastaja! Kalastus on tyhmää ja idioottimaista! Lopeta se!"_cp, {}}},
    {{answerIs(6, {2}), kAlways, kAlways}, kAlways,
     {"-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!"_cp, {}}, {}},
    {{answerIs(11, {3}), kAlways, kAlways}, kAlways,
     {"-Olet rasisti."_cp, {}}, {}},
    {{answerIs(3, {1}), answerIs(8, {3}), answerIs(1, {1, 3})}, answerIs(5, {1, 3}),
     {"-Olet saatananpalvoja ja pahinta lajia!"_cp, {}},
     {"-Olet saatananpalvoja."_cp, {}}},
    {{answerIs(3, {3}), answerIs(8, {7}), kAlways}, kAlways,
     {"-Oletko ajatellut uraa maataloussihteerinä?"_cp, {}}, {}},
    {{answerIs(9, {2}), kAlways, kAlways}, kAlways,
     {"-Golf ei ole normaalien harrastus!"_cp, {}}, {}},
    {{answerIs(10, {1}), kAlways, kAlways}, kAlways,
     {"-Oletko ajatellut mennä psykiatrille? Et voi olla (täysin) normaali jos"_cp,
      "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!"_cp},
     {}},
}};

constexpr std::string_view kHeading = "Mitä muuta kukkaviisari sai selville sinusta:"_cp;
constexpr std::string_view kHeadingRule = "---------------------------------------------"_cp;

}  // namespace

// Tests the rules in table order and returns those that hold, or an empty vector when none does.
std::vector<Finding> furtherFindings(const QuizAnswers& answers) {
    std::vector<Finding> found;
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const FindingRule& rule = kRules[i];
        bool holds = true;
        for (const AnswerIs& test : rule.when) holds = holds && test.holds(answers);
        if (!holds) continue;
        const bool first = rule.firstTextWhen.holds(answers);
        // The finding points into kRules, which outlives every caller, so no text is copied. With
        // answer 1 to question 9 and 2 to question 8, the third rule gives number 3, variant 1 and
        // its other text.
        found.push_back({static_cast<int>(i) + 1, first ? 0 : 1, first ? &rule.firstText : &rule.otherText});
    }
    return found;
}

// A finding gives one or two lines; an empty second part is left out so that no blank line appears
// between findings.
std::vector<std::string_view> furtherFindingLines(const QuizAnswers& answers) {
    std::vector<std::string_view> lines;
    for (const Finding& finding : furtherFindings(answers)) {
        lines.push_back(finding.text->first);
        if (!finding.text->second.empty()) lines.push_back(finding.text->second);
    }
    return lines;
}

// Neither clears the screen nor sets a colour, so the findings continue below what already stands
// there. The heading is printed even when no rule holds.
void showFurtherFindings(Console& console, const QuizAnswers& answers) {
    console.printLine();
    console.printLine(kHeading);
    console.printLine(kHeadingRule);
    for (std::string_view line : furtherFindingLines(answers)) console.printLine(line);
    console.sleepSeconds(0);
}

}  // namespace kukka
