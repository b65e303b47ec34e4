// What non-UTF-8 terminals are sent: one byte they can show per cell, the real program's rows exact.
#include <gtest/gtest.h>

#include <string>

#include "program/main_menu.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/terminal/terminal_charset.hpp"
#include "frontends/terminal/terminal_renderer.hpp"
#include "program/quiz/quiz_answers.hpp"
#include "tests/terminal/terminal_model.hpp"

namespace kukka::term {
namespace {

// Follows text and symbols on their way to a terminal that does not use UTF-8. A codeset name
// selects a Charset, plainChar and plainCell replace what that set cannot show, and encoding must
// then yield one byte per character. The last test joins these steps: it runs the program
// headless, renders its recorded screens through composeCells and TerminalRenderer, and replays
// the bytes in a TermModel to compare them cell by cell.
struct CodesetCase {
    const char* codeset;
    Charset expected;
};

class Codeset : public ::testing::TestWithParam<CodesetCase> {};

TEST_P(Codeset, NamesAsNlLanginfoGivesThem) {
    EXPECT_EQ(charsetFromCodeset(GetParam().codeset), GetParam().expected);
}

// Spellings with and without the hyphen give the same set. A name outside the supported sets, such
// as KOI8-R, falls back to ASCII, which costs accents but sends no byte of the wrong alphabet.
INSTANTIATE_TEST_SUITE_P(Names, Codeset,
                         ::testing::Values(CodesetCase{"UTF-8", Charset::Utf8}, CodesetCase{"utf8", Charset::Utf8},
                                           CodesetCase{"ISO-8859-1", Charset::Latin1},
                                           CodesetCase{"ISO8859-1", Charset::Latin1},
                                           CodesetCase{"ISO-8859-15", Charset::Latin9},
                                           CodesetCase{"ANSI_X3.4-1968", Charset::Ascii},
                                           CodesetCase{"KOI8-R", Charset::Ascii}, CodesetCase{"", Charset::Ascii}));

class EverySet : public ::testing::TestWithParam<Charset> {};

TEST_P(EverySet, EveryCodePageCharacterIsOneByteTheSetHas) {
    const Charset set = GetParam();
    for (int b = 0; b < 256; ++b) {
        const char32_t shown = plainChar(kCp437ToUnicode[static_cast<std::size_t>(b)], set);
        ASSERT_TRUE(charsetShows(shown, set)) << "cp437 byte " << b;
        std::string bytes;
        appendChar(bytes, shown, set);
        // Stops the test on a wrong length, because the next line reads the first byte.
        ASSERT_EQ(bytes.size(), 1u) << "cp437 byte " << b;
        const auto byte = static_cast<unsigned char>(bytes[0]);
        // Control bytes would move the cursor or start a command instead of filling a cell. That
        // rules out everything below 0x20, 0x7F, and 0x80 to 0x9F, where 0x9B for instance opens a
        // control sequence.
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && (byte < 0x80 || (set != Charset::Ascii && byte >= 0xA0)))
            << "cp437 byte " << b << " became " << int{byte};
    }
}

// UTF-8 is left out because the test demands one byte per character, and there a letter such as ä
// takes two.
INSTANTIATE_TEST_SUITE_P(Sets, EverySet, ::testing::Values(Charset::Latin1, Charset::Latin9, Charset::Ascii));

TEST(PlainText, FinnishLettersStayWhereTheSetHasThem) {
    EXPECT_EQ(encodeUtf8("Pääte ÄÖ", Charset::Latin1), "P\xE4\xE4te \xC4\xD6");
    EXPECT_EQ(encodeUtf8("Pääte ÄÖ", Charset::Latin9), "P\xE4\xE4te \xC4\xD6");
    // The dots are lost but the length stays at eight characters, so whatever follows keeps its
    // column.
    EXPECT_EQ(encodeUtf8("Pääte ÄÖ", Charset::Ascii), "Paate AO");
    EXPECT_EQ(encodeUtf8("Pääte ÄÖ", Charset::Utf8), "Pääte ÄÖ");
    EXPECT_EQ(encodeCp437("\x84\xAB\xC4\xB3\xDA", Charset::Latin1), "\xE4\xBD-|+");  // ä ½ ─ │ ┌
    EXPECT_EQ(encodeCp437("\x84\xAB", Charset::Latin9), "\xE4/");                    // -15 has no ½
}

struct CellCase {
    const char* name;
    TerminalCell in;
    TerminalCell out;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class PlainCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(PlainCell, SymbolsBecomeBlanksOrLines) {
    EXPECT_EQ(plainCell(GetParam().in, Charset::Latin1), GetParam().out);
    // Each case is run a second time with UTF-8, where the cell must come back untouched.
    EXPECT_EQ(plainCell(GetParam().in, Charset::Utf8), GetParam().in);
}

constexpr TermColour kRed = 0xFF0000, kBlue = 0x0000FF;

// Cells are character, foreground, background. A symbol becomes a blank whose background mixes
// both colours by the share of the cell it covers, and the old background moves to the foreground.
// Half of red over blue gives 0x800080, a quarter of 0xFFFFFF is 0x404040, an eighth is 0x202020,
// and four sextants of six turn 0xC0 into 0x80. Indexed colours are mixed as colours and mapped
// back: 196 over 16 gives 88. Lines keep both colours and change only the character.
INSTANTIATE_TEST_SUITE_P(
    Cells, PlainCell,
    ::testing::Values(CellCase{"FullBlockIsItsColour", {U'█', kRed, kBlue}, {U' ', kBlue, kRed}},
                      CellCase{"HalfBlockMixes", {U'▀', kRed, kBlue}, {U' ', kBlue, 0x800080}},
                      CellCase{"LightShadeMixesAQuarter", {U'░', 0xFFFFFF, 0x000000}, {U' ', 0x000000, 0x404040}},
                      CellCase{"SextantCountsItsCells", {U'\U0001FB0E', 0xC0C0C0, 0x000000}, {U' ', 0x000000, 0x808080}},
                      CellCase{"BrailleCountsItsDots", {U'\u28FF', kRed, kBlue}, {U' ', kBlue, kRed}},
                      CellCase{"IndexedStaysIndexed", {U'▄', kIndexedFlag | 196, kIndexedFlag | 16},
                               {U' ', kIndexedFlag | 16, kIndexedFlag | 88}},
                      CellCase{"HorizontalLine", {U'─', kRed, kBlue}, {U'-', kRed, kBlue}},
                      CellCase{"VerticalLine", {U'│', kRed, kBlue}, {U'|', kRed, kBlue}},
                      CellCase{"Corner", {U'╮', kRed, kBlue}, {U'+', kRed, kBlue}},
                      CellCase{"Diagonal", {U'╱', kRed, kBlue}, {U'/', kRed, kBlue}},
                      CellCase{"ThinBlockIsABlankToo", {U'▁', 0xFFFFFF, 0x000000}, {U' ', 0x000000, 0x202020}},
                      CellCase{"LetterKept", {U'ä', kRed, kBlue}, {U'ä', kRed, kBlue}}),
    [](const ::testing::TestParamInfo<CellCase>& p) { return std::string(p.param.name); });

// The program's screens rendered for a Latin-1 or ASCII terminal and replayed byte by byte.
class ProgramInCharset : public ::testing::TestWithParam<Charset> {};

TEST_P(ProgramInCharset, EveryTextRowIsExactAndNoColumnShifts) {
    HeadlessHost host;
    host.type("1\n");
    for (const char* answer : {"1", "1", "3", "3"}) host.type(std::string(answer) + "\n");
    host.type(" ");
    for (const char* answer : {"1", "2", "1", "7", "2"}) host.type(std::string(answer) + "\n");
    QuizAnswers answers;
    (void)runHeadless(host, [&](Console& console) { runMainMenuLoop(console, originalCatalogue(), answers); });

    const Charset set = GetParam();
    int checked = 0;
    for (const Display& screen : host.frames()) {
        if (screen.mode != ScreenMode::Vga16) continue;
        const TerminalLayout layout = terminalLayout(screen.mode, 80, 30);
        CellGrid graphics, cells;
        graphics.resize(layout.rows, layout.cols);
        // Fills the graphics with half blocks, so cells that show graphics also hold a symbol the
        // character set lacks.
        std::fill(graphics.cells.begin(), graphics.cells.end(), TerminalCell{U'▀', 0xAAAAAA, 0});
        composeCells(screen, layout, ColourDepth::TrueColour, graphics, cells);
        // Renderer and model are new for each frame. The bytes must therefore draw the complete
        // screen; a mere difference from the frame before would leave cells of the model unset.
        TerminalRenderer renderer;
        renderer.setCharset(set);
        const std::string bytes = renderer.update(cells, CursorWish{});
        for (char c : bytes) {
            // A plain char may be signed, and 0xE4 would then be negative and pass as smaller than
            // 0x80.
            const auto b = static_cast<unsigned char>(c);
            ASSERT_TRUE(b < 0x80 || (set != Charset::Ascii && b >= 0xA0)) << "byte " << int{b};
        }
        testing::TermModel model(30, 80);
        // Set before the bytes are applied, so that 0xC4 counts as one character and not as the
        // start of a UTF-8 sequence.
        model.setSingleByte(true);
        ASSERT_TRUE(model.apply(bytes));
        // Each text cell in its own column: a shifted one shows up at every cell after it.
        std::string menuTitle;
        for (int row = 1; row <= screen.geometry.rows; ++row) {
            for (int col = 0; col < 80; ++col) {
                if (screen.cells[static_cast<std::size_t>((row - 1) * 80 + col)].graphics) continue;
                // Rows count from 1 in the screen and from 0 in the grid. The 80x30 layout fits
                // the screen exactly, so no centring offset is needed.
                const char32_t want = plainCell(cells.at(row - 1, col), set).ch;
                ASSERT_EQ(model.at(row - 1, col).ch, want) << "row " << row << " column " << col + 1;
                // Columns 28 to 37 are the ten letters of the title.
                if (row == 2 && col >= 28 && col < 38) menuTitle += static_cast<char>(want);
            }
        }
        // Searches for the part of the title without Ä, which reads the same in any encoding.
        if (screen.rowText(2).find("VALIKKO") != std::string::npos) {
            EXPECT_EQ(menuTitle, set == Charset::Ascii ? "PAAVALIKKO" : "P\xC4\xC4VALIKKO");
        }
        ++checked;
    }
    // Frames in other modes are skipped, so without this the test could pass having compared
    // nothing.
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Sets, ProgramInCharset, ::testing::Values(Charset::Latin1, Charset::Ascii));

}  // namespace
}  // namespace kukka::term
