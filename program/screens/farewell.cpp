// The draw that picks one of the fourteen farewell quotations.
#include "program/screens/farewell.hpp"

#include <cmath>

#include "program/screens/text_screen.hpp"

namespace kukka {
namespace {

// A random draw picks the quotation, and its number goes to the console with the screen kind
// before anything is cleared or printed. After the pause the program ends, so control does not
// come back to the caller.
constexpr int kFarewellColour = 7;
constexpr int kFarewellSeconds = 5;

}  // namespace

void showFarewell(Console& console, const TextCatalogue& texts) {
    const auto& quotations = texts.farewell.quotations;
    const double draw = static_cast<double>(console.rnd()) * static_cast<double>(quotations.size());
    // With 14 quotations a draw of 0.5 gives 7.0, number 8 and index 7 below; the draw must stay
    // under 1, since 1.0 would index past the end.
    const int number = static_cast<int>(std::floor(draw)) + 1;
    console.enterScreen({ScreenKind::Farewell, number});
    console.cls();
    console.color(kFarewellColour);
    RowPrinter(console, 1).print(quotations[static_cast<std::size_t>(number - 1)]);
    console.sleepSeconds(kFarewellSeconds);
    console.endProgram();
}

}  // namespace kukka
