// The block-letter word and its two dictionary definitions.
#include "program/quiz/definition_screen.hpp"

#include "program/screens/text_screen.hpp"

namespace kukka {

namespace {

constexpr int kBannerColour = 5;
constexpr int kBarColour = 4;
constexpr int kDefinitionColour = 3;

}  // namespace

void showDefinitionScreen(Console& console, const TextCatalogue& texts) {
    const DefinitionTexts& definition = texts.definition;
    console.enterScreen({ScreenKind::Definition});
    console.cls();
    RowPrinter rows(console, 1);
    console.color(kBannerColour);
    rows.print(definition.banner);
    console.color(kBarColour);
    rows.print(definition.bar);
    // The bar under the word is part of the same decoration.
    console.describeGraphics(definition.banner.front().row, definition.bar.row, texts.graphics.banner);
    console.color(kDefinitionColour);
    rows.print(definition.definitions);
    console.sleepSeconds(0);
}

}  // namespace kukka
