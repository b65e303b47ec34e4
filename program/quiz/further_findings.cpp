// The nine findings rules as data, and the part of the result screen they fill.
#include "program/quiz/further_findings.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "program/screens/text_screen.hpp"

namespace kukka {
namespace {

// A test "answer to `question` is one of `values`"; values as a bit set.
struct AnswerIs {
    int question = 0;  // 0: no test, always holds
    std::uint16_t values = 0;

    bool holds(const QuizAnswers& answers) const {
        if (question == 0) return true;
        const std::int16_t a = answers.answer(question);
        return a >= 0 && a < 16 && ((values >> a) & 1U) != 0;
    }
};

constexpr AnswerIs answerIs(int question, std::initializer_list<int> values) {
    std::uint16_t bits = 0;
    for (int v : values) bits = static_cast<std::uint16_t>(bits | (1U << v));
    return {question, bits};
}

struct FindingRule {
    std::array<AnswerIs, 3> when;  // all must hold
    AnswerIs firstTextWhen;        // otherwise the other text; no test: always the first
};

constexpr AnswerIs kAlways{};

// The texts of rule n are the catalogue's findings[n - 1].
constexpr std::array<FindingRule, 9> kRules = {{
    // Bald and hostile: both answers 3.
    {{answerIs(3, {3}), answerIs(11, {3}), kAlways}, answerIs(10, {1})},
    {{answerIs(7, {1}), answerIs(8, {1, 2, 5, 7}), kAlways}, kAlways},
    {{answerIs(9, {1}), kAlways, kAlways}, answerIs(8, {6})},
    {{answerIs(6, {2}), kAlways, kAlways}, kAlways},
    {{answerIs(11, {3}), kAlways, kAlways}, kAlways},
    {{answerIs(3, {1}), answerIs(8, {3}), answerIs(1, {1, 3})}, answerIs(5, {1, 3})},
    {{answerIs(3, {3}), answerIs(8, {7}), kAlways}, kAlways},
    {{answerIs(9, {2}), kAlways, kAlways}, kAlways},
    {{answerIs(10, {1}), kAlways, kAlways}, kAlways},
}};
static_assert(std::tuple_size_v<decltype(ResultTexts::findings)> == kRules.size());

}  // namespace

std::vector<Finding> furtherFindings(const TextCatalogue& texts, const QuizAnswers& answers) {
    const auto& ruleTexts = texts.result.findings;
    std::vector<Finding> found;
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const FindingRule& rule = kRules[i];
        const FindingTexts& text = ruleTexts[i];
        bool holds = true;
        for (const AnswerIs& test : rule.when) holds = holds && test.holds(answers);
        if (!holds) continue;
        const bool first = rule.firstTextWhen.holds(answers);
        found.push_back({static_cast<int>(i) + 1, first ? 0 : 1, first ? &text.first : &text.other});
    }
    return found;
}

std::vector<std::string_view> furtherFindingLines(const TextCatalogue& texts, const QuizAnswers& answers) {
    std::vector<std::string_view> lines;
    for (const Finding& finding : furtherFindings(texts, answers)) {
        lines.push_back(finding.text->first);
        if (!finding.text->second.empty()) lines.push_back(finding.text->second);
    }
    return lines;
}

void showFurtherFindings(Console& console, const TextCatalogue& texts, const QuizAnswers& answers) {
    const PlacedText& heading = texts.result.findingsHeading;
    RowPrinter rows(console, console.screen().cursorRow);
    rows.printRow(0, {});  // an empty row under the verdict
    rows.print(heading);
    rows.printUnderline(heading);
    for (std::string_view line : furtherFindingLines(texts, answers)) rows.printRow(0, line);
    console.sleepSeconds(0);
}

}  // namespace kukka
