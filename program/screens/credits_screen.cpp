// The credits screen: the team, the role lines with their dot leaders, the greetings.
#include "program/screens/credits_screen.hpp"

#include "program/screens/text_screen.hpp"
#include "texts/text_layout.hpp"

namespace kukka {
namespace {

constexpr int kCreditsColour = 7;

}  // namespace

void showCreditsScreen(Console& console, const TextCatalogue& texts) {
    const CreditsTexts& credits = texts.credits;
    console.enterScreen({ScreenKind::Credits});
    console.cls();
    console.color(kCreditsColour);
    RowPrinter rows(console, 1);
    rows.print(credits.heading);
    for (const CreditLine& role : credits.roles) rows.printRow(role.row, creditLine(credits, role));
    rows.print(credits.greetingsHeading);
    rows.printUnderline(credits.greetingsHeading);
    rows.print(credits.greetings);
    console.sleepSeconds(0);
}

}  // namespace kukka
