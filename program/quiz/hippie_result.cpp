// The scale with its labels, the bar for the hippie value and the verdict for it.
#include "program/quiz/hippie_result.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "program/quiz/hippie_value.hpp"
#include "program/screens/text_screen.hpp"
#include "texts/text_layout.hpp"

namespace kukka {
namespace {

constexpr int kResultColour = 7;

// The scale's 18 ticks stand every 4 columns from column 5; the bar starts there too.
constexpr int kScaleRow = 4;
constexpr int kBarRow = 5;
constexpr int kScaleCol = 5;
constexpr int kScaleTicks = 18;
constexpr int kTickStep = 4;
constexpr char kTick = "│"_cp[0];
constexpr char kBlock = "█"_cp[0];

// Bar lengths for the hippie values 3 to 12; they follow no formula.
constexpr std::array<int, 10> kBarBlocks = {3, 8, 12, 20, 28, 34, 44, 52, 60, 69};
static_assert(std::tuple_size_v<decltype(ResultTexts::verdicts)> == kBarBlocks.size());

std::string scaleLine() {
    std::string line(static_cast<std::size_t>(kScaleCol - 1), ' ');
    for (int tick = 0; tick < kScaleTicks; ++tick) {
        if (tick > 0) line.append(static_cast<std::size_t>(kTickStep - 1), '-');
        line += kTick;
    }
    return line;
}

// The labels on one row, each in its column.
std::string labelsLine(const std::array<PlacedText, 3>& labels, int cols) {
    std::string line;
    for (const PlacedText& label : labels) {
        line.append(static_cast<std::size_t>(std::max(0, firstColumn(label, cols) - 1 - static_cast<int>(line.size()))),
                    ' ');
        line += label.text;
    }
    return line;
}

// The value, the scale's ends, and the label whose column lies nearest the bar's last block.
std::string barDescription(const TextCatalogue& texts, std::int16_t hippieValue, int barEndCol, int cols) {
    const ResultTexts& result = texts.result;
    const PlacedText* nearest = &result.scaleLabels[0];
    auto distance = [&](const PlacedText& label) { return std::abs(firstColumn(label, cols) - barEndCol); };
    for (const PlacedText& label : result.scaleLabels)
        if (distance(label) < distance(*nearest)) nearest = &label;
    return fillIn(texts.graphics.resultBar, {std::to_string(hippieValue), std::to_string(kLowestHippieValue),
                                               std::to_string(kHighestHippieValue), nearest->text});
}

}  // namespace

void showHippieResult(Console& console, const TextCatalogue& texts, std::int16_t hippieValue) {
    // The value always comes from computeHippieValue; anything else shows the nearest row.
    const int row = std::clamp<int>(hippieValue, kLowestHippieValue, kHighestHippieValue) - kLowestHippieValue;
    const ResultTexts& result = texts.result;
    const VerdictText& verdict = result.verdicts[static_cast<std::size_t>(row)];
    const int blocks = kBarBlocks[static_cast<std::size_t>(row)];

    console.enterScreen({ScreenKind::Result, hippieValue});
    console.cls();
    console.color(kResultColour);
    RowPrinter rows(console, 1);
    rows.print(result.title);
    rows.printRow(result.scaleLabels[0].row, labelsLine(result.scaleLabels, console.screen().geometry.cols));
    rows.printRow(kScaleRow, scaleLine());
    rows.printRow(kBarRow, std::string(static_cast<std::size_t>(kScaleCol - 1), ' ') +
                               std::string(static_cast<std::size_t>(blocks), kBlock));
    const int cols = console.screen().geometry.cols;
    console.describeGraphics(result.scaleLabels[0].row, kBarRow,
                             barDescription(texts, hippieValue, kScaleCol + blocks - 1, cols));
    rows.print(verdict.first);
    if (!verdict.second.text.empty()) rows.print(verdict.second);
}

}  // namespace kukka
