// The scale with its labels, the bar for the hippie value and the verdict for it.
#include "quiz/hippie_result.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "quiz/hippie_value.hpp"

namespace kukka {
namespace {

constexpr int kResultColour = 7;
constexpr std::string_view kTitle = "Hippiysarvosi ilmaistaan palkkina. "_cp;
constexpr std::string_view kScaleLabels =
    "    Normaali                        Melkein hippi              Täyshippi"_cp;
constexpr std::string_view kScale =
    "    │---│---│---│---│---│---│---│---│---│---│---│---│---│---│---│---│---│"_cp;
constexpr std::string_view kBarIndent = "    "_cp;
constexpr char kBlock = "█"_cp[0];

struct Verdict {
    int blocks;                 // bar length; the lengths follow no formula
    std::string_view first;
    std::string_view second;    // empty: a one-line verdict
};

// One row for each hippie value from 3 to 12.
constexpr std::array<Verdict, 10> kVerdicts = {{
    {3, "Et ole hippi. Onnitteluni. Voit elää normaalia elämää."_cp, {}},
    {8, "Kuten näet, olet aika normaali tyyppi.   "_cp, {}},
    {12, "Ei ole vielä syytä huoleen. "_cp, {}},
    {20, "Lähestyt hippiydenrajaa, mutta sinussa on vielä normaaliutta. "_cp, {}},
    {28, "Kannattaisi katsoa mitä tekee, olet normaali, mutta...  "_cp, {}},
    {34, "Olet vielä melko normaali. Mutta myös hippiysraja lähestyy..."_cp, {}},
    {44, "Sinusta voi tulla vielä kunnon ihminen, mutta se vaatii erittäin paljon"_cp,
     "uurastusta. Jos olisit vielä vähän hipimpi, jäisit sille tiellesi."_cp},
    {52, "Olet hippi. Et ihan 90%, mutta tarpeeksi. Kannattaisi vähän miettiä"_cp,
     "elämäänsä."_cp},
    {60, "Olet hippi. Sinusta on hippiä noin 90-95% "_cp, {}},
    {69, "Olet niin hippi kuin olla voi. Siis 100% Toivottavasti olet edes ylpeä"_cp,
     "hippiydestäsi."_cp},
}};

}  // namespace

void showHippieResult(Console& console, std::int16_t hippieValue) {
    // The value always comes from computeHippieValue; anything else shows the nearest row.
    const int row = std::clamp<int>(hippieValue, kLowestHippieValue, kHighestHippieValue) - kLowestHippieValue;
    const Verdict& verdict = kVerdicts[static_cast<std::size_t>(row)];

    console.cls();
    console.color(kResultColour);
    console.printLine(kTitle);
    console.printLine();
    console.printLine(kScaleLabels);
    console.printLine(kScale);
    console.printLine(std::string(kBarIndent) + std::string(static_cast<std::size_t>(verdict.blocks), kBlock));
    console.printLine();
    console.printLine(verdict.first);
    if (!verdict.second.empty()) console.printLine(verdict.second);
}

}  // namespace kukka
