// The information screen's text and its one wait.
#include "screens/info_screen.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"
#include "screens/text_screen.hpp"

namespace kukka {
namespace {

constexpr int kInfoColour = 9;

// The blanks are part of the lines: the signature's name starts in column 47.
constexpr std::array<std::string_view, 7> kInfoLines = {
    "Kukkaviisari mittaa yhdentoista kysymyksen avulla, oletko HIPPI. "_cp,
    "Tällä kertaa hippiys ei ole katsojan silmässä, vaan tämä ohjelma vääntää"_cp,
    "prosessorisi laskukyvyn äärimmäisille rajoille. Samalla se myös kertoo "_cp,
    "muita asioita, joita et itsestäsi välttämättä tiedä. Tämän ohjelman tulok-"_cp,
    "set kannattaa ottaa huumorilla, mutta eikös asioilla tuppaa olemaan totta"_cp,
    "toinen puoli? ;)"_cp,
    "                                              RoutaKit 1997"_cp,
};

}  // namespace

void showInfoScreen(Console& console) { showTextScreen(console, kInfoColour, kInfoLines); }

}  // namespace kukka
