// The credits screen's text and its one wait.
#include "screens/credits_screen.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"
#include "screens/text_screen.hpp"

namespace kukka {
namespace {

constexpr int kCreditsColour = 7;

// Role labels start in column 12 and the credited names in column 31. The hippi
// tried to name the first of the greeted and gave up half-way.
constexpr std::array<std::string_view, 14> kCreditsLines = {
    "RoutaKit TEAM:"_cp,
    ""_cp,
    "           Idea...............Jusa"_cp,
    "           Koodaus............Jusa"_cp,
    "           Grafiikat......... Jusa"_cp,
    "           Kahvinkeitto.......Jusa"_cp,
    "           Minä itse..........Jusa"_cp,
    "           Hippi..............Veks...ääh..emmä tiedä"_cp,
    ""_cp,
    "           Betatestaus........Jusa & Raiku"_cp,
    ""_cp,
    "Terveiset menevät heille:"_cp,
    "-------------------------"_cp,
    "VeksiJokkeNipa3xSepeTinttiHerttaOskariPullaJNE."_cp,
};

}  // namespace

void showCreditsScreen(Console& console) { showTextScreen(console, kCreditsColour, kCreditsLines); }

}  // namespace kukka
