// A fixed screen of lines from row 1 in one colour, left standing until a key.
#include "screens/text_screen.hpp"

namespace kukka {

void showTextScreen(Console& console, int colour, std::span<const std::string_view> lines) {
    console.cls();
    console.color(colour);
    for (std::string_view line : lines) console.printLine(line);
    console.sleepSeconds(0);
}

}  // namespace kukka
