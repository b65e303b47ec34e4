// The fourteen farewell quotations and the draw that picks one.
#include "screens/farewell.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "console/cp437.hpp"

namespace kukka {
namespace {

// The screen is cleared and coloured first, then one quotation is drawn at random, printed and
// left standing for the pause before the program ends. The draw takes its range from the array's
// size, so the table alone decides what can appear.
constexpr int kFarewellColour = 7;
constexpr int kFarewellSeconds = 5;

// The size must match the number of entries: with too few, the remaining places would be empty
// texts that could still be drawn.
constexpr std::array<std::string_view, 14> kQuotations = {
    "Testaa hippiysarvosi, Torstikin testasi! -RoutaKit"_cp,
    "Elämä on kovaa, hanki kypärä! -Pekkarila"_cp,
    "Mitä tämä GORE on? -R.Nurmesalo "_cp,
    "HIPIT RAUTAA (5'20) -Löytyy esim. Eppu Normaalin levyltä Repullinen hittejä"_cp,
    "Suomalainen, ruotsalainen ja norjalainen testasivat hippiysarvonsa..."_cp,
    "Jos mää en pelaa lentopalloa, niin mää pelaan RoutaKitin pelejä -T.Haapaniemi"_cp,
    "RoutaKitilla oli osuus RLV:n kuolemaan! -FBI"_cp,
    "Truth is in here! (Sanoi D.Kestrel kun näki KUKKAVIISARIN)"_cp,
    "Hippikin pelaisi, jos osaisi hän -J.Viita"_cp,
    "RoutaKit, laatua vuodesta 1995!"_cp,
    "Olen realisti. -P.Salmela"_cp,
    "http://www.kukkuluuruu.invalid/~hopsis/tiputi/routakit/index.html"_cp,
    "Yippe-ki-ya, motherfucker! -Rick Harlow"_cp,
    "Mein führer, ich bin dagegen! -Vähemmän kuuluisa viimeinen lause"_cp,
};

}  // namespace

void showFarewell(Console& console) {
    console.cls();
    console.color(kFarewellColour);
    const double draw = static_cast<double>(console.rnd()) * static_cast<double>(kQuotations.size());
    // A draw of 0.25 gives 3.5, which floors to 3 and makes number 4, index 3 below. Draws from 0
    // up to but not including 1 cover numbers 1 to 14.
    const int number = static_cast<int>(std::floor(draw)) + 1;
    console.printLine(kQuotations[static_cast<std::size_t>(number - 1)]);
    console.sleepSeconds(kFarewellSeconds);
    console.endProgram();
}

}  // namespace kukka
