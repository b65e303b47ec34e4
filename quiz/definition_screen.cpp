// The block-letter word and its two dictionary definitions.
#include "quiz/definition_screen.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"

namespace kukka {
namespace {

// A fixed table of coloured lines is printed from top to bottom on a cleared screen, which then
// stands until a key. Each row carries its own colour, and the loop passes a colour on only when
// it differs from the row before. Position comes from the blanks inside the strings, so editing a
// text can shift it on the screen.
struct ColouredLine {
    int colour;
    std::string_view text;  // empty: a blank line
};

// The banner's last line stands twice: the letters' stems run two rows below the bowls.
constexpr std::array<ColouredLine, 20> kDefinitionScreen = {{
    {5, "                     ██  ██  ██  ██████  ██████  ██  "_cp},
    {5, "                     ██  ██  ██  ██  ██  ██  ██  ██  "_cp},
    {5, "                     ██████  ██  ██████  ██████  ██  "_cp},
    {5, "                     ██  ██  ██  ██      ██      ██  "_cp},
    {5, "                     ██  ██  ██  ██      ██      ██  "_cp},
    {4, ""},
    {4, "                 █████████████████████████████████████  "_cp},
    {3, ""},
    {3, "HIPPI (eng. hippie)"_cp},
    {3, ""},
    {3, "Hippi on 1960-luvulla syntyneen kukkaisaatteen kannattaja, joka vastustaa"_cp},
    {3, "sotaa, rakastaa luontoa ja kantaa pitkiä hiuksia ja kirjavia vaatteita."_cp},
    {3, "                          - Aapeli Kuusirinne ja Selma Haavikko-Tuomela:"_cp},
    {3, "                          NYKYKIELEN SANAVARASTO  (Kaarnakirjat 1986)"_cp},
    {3, ""},
    {3, "hippi (mon. hipit) s. henkilö, joka pukeutuu kukkapaitaan, soittaa huilua"_cp},
    {3, "ja puhuu maailmanrauhasta, mutta ei koskaan tiskaa. Tunnistetaan pitkistä"_cp},
    {3, "hiuksista ja sandaaleista, joita käytetään talvellakin."_cp},
    {3, "                          - Toivo Jäkälä:"_cp},
    {3, "                          SUURI KANSANSANAKIRJA (Sammalkustannus 1993)"_cp},
}};

}  // namespace

void showDefinitionScreen(Console& console) {
    console.cls();
    // No row has colour -1, so the first row always sets one. With this table color() is called
    // three times, for 5, 4 and 3, and the last two changes fall on blank rows.
    int colour = -1;
    for (const ColouredLine& line : kDefinitionScreen) {
        if (line.colour != colour) {
            colour = line.colour;
            console.color(colour);
        }
        // An empty text still prints a line, which keeps the gaps between the banner and the
        // definitions.
        console.printLine(line.text);
    }
    // Zero sets no time limit but waits for a key.
    console.sleepSeconds(0);
}

}  // namespace kukka
