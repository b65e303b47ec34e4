// The information screen: its lines from the catalogue and its one wait.
#include "program/screens/info_screen.hpp"

#include "program/screens/text_screen.hpp"

namespace kukka {
namespace {

constexpr int kInfoColour = 9;

}  // namespace

void showInfoScreen(Console& console, const TextCatalogue& texts) {
    console.enterScreen({ScreenKind::Info});
    showTextScreen(console, kInfoColour, texts.info.lines);
}

}  // namespace kukka
