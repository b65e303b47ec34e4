// The headless host's damage check: it lets through what the damage covers and stops the rest.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "frontends/headless/damage_check.hpp"

namespace kukka {
namespace {

// Checks DamageCheck by showing it one screen, changing that screen and presenting it again with
// some damage: a change the damage leaves out must throw DamageMissed. Each table case starts from
// a blank 640x480 screen, while the tests after the table look at the reference kept from one
// present to the next. blankScreen takes its buffer sizes from the geometry of the mode, so pixels
// and cells fit the mode together when a case swaps in another one.
Display blankScreen(ScreenMode mode) {
    Display s;
    s.mode = mode;
    s.geometry = geometryOf(mode);
    s.pixels.assign(static_cast<std::size_t>(s.geometry.width * s.geometry.height), 0);
    s.cells.assign(static_cast<std::size_t>(s.geometry.cols * s.geometry.rows), Cell{});
    return s;
}

// The end row is not included: rows(100, 101) covers row 100 alone, and rows(0, 479) leaves out
// the last row of a 480 row screen.
Damage rows(int first, int end) {
    Damage d;
    d.addRows(first, end);
    return d;
}

void setPixel(Display& s, int x, int y, std::uint8_t v) {
    s.pixels[static_cast<std::size_t>(y * s.geometry.width + x)] = v;
}
// Text rows and columns count from 1, unlike pixels, which count from 0. With 80 columns, row 3
// column 4 is index 2 * 80 + 3 = 163.
Cell& cellAt(Display& s, int row, int col) {
    return s.cells[static_cast<std::size_t>((row - 1) * s.geometry.cols + (col - 1))];
}

struct DamageCase {
    const char* name;
    std::function<void(Display&)> change;  // applied to a blank 640x480 screen already shown
    Damage damage;
    // True when the second present has to throw.
    bool missed;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

Damage flags(bool palette, bool mode) {
    Damage d;
    d.palette = palette;
    d.mode = mode;
    return d;
}

// Cells are 16 pixel rows high in the 640x480 mode, so text row 3 spans pixel rows 32 to 47.
// Damage 47 to 48 touches its last row and is enough; damage 16 to 32 stops just above it and
// misses the change.
const DamageCase kCases[] = {
    {"NothingChangedNothingDamaged", [](Display&) {}, Damage{}, false},
    {"PixelInDamagedRow", [](Display& s) { setPixel(s, 5, 100, 3); }, rows(100, 101), false},
    {"PixelOneRowBelowTheDamage", [](Display& s) { setPixel(s, 5, 101, 3); }, rows(100, 101), true},
    {"PixelOneRowAboveTheDamage", [](Display& s) { setPixel(s, 639, 99, 3); }, rows(100, 116), true},
    {"PixelWithNoDamage", [](Display& s) { setPixel(s, 0, 0, 1); }, Damage{}, true},
    {"LastPixelOutsideTheDamage", [](Display& s) { setPixel(s, 639, 479, 1); }, rows(0, 479), true},
    {"DamageBeyondTheScreenIsClamped", [](Display& s) { setPixel(s, 639, 479, 1); }, rows(400, 900), false},
    // A terminal redraws whole cell rows: one damaged pixel row of the cell is enough.
    {"CellWithOneOfItsRowsDamaged", [](Display& s) { cellAt(s, 3, 4).graphics = true; }, rows(47, 48), false},
    {"CellBelowTheDamage", [](Display& s) { cellAt(s, 3, 4).ch = 'A'; }, rows(16, 32), true},
    {"CellColourOnlyWithoutDamage", [](Display& s) { cellAt(s, 30, 80).fg = 2; }, Damage{}, true},
    {"PaletteWithItsFlag", [](Display& s) { s.palette[3] = {1, 2, 3}; }, flags(true, false), false},
    {"PaletteWithoutItsFlag", [](Display& s) { s.palette[3] = {1, 2, 3}; }, rows(0, 480), true},
    {"ModeWithItsFlag", [](Display& s) { s = blankScreen(ScreenMode::Vga256); }, flags(false, true), false},
    {"ModeWithoutItsFlag", [](Display& s) { s = blankScreen(ScreenMode::Vga256); }, rows(0, 200), true},
    {"AnythingWithTheModeFlag", [](Display& s) { setPixel(s, 0, 0, 9); s.palette[0] = {9, 9, 9}; }, flags(false, true),
     false},
    {"CursorAloneNeedsNoDamage", [](Display& s) { s.cursorRow = 9; s.lineInputActive = true; }, Damage{}, false},
};

class DamageCheckTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageCheckTest, StopsWhatTheDamageLeavesOut) {
    DamageCheck check;
    Display screen = blankScreen(ScreenMode::Vga16);
    // Sets the reference the change is compared with. Without it the next present would be the
    // first one, which is accepted whatever it shows, and no missed case would throw.
    check.present(screen, flags(true, true));
    GetParam().change(screen);
    if (GetParam().missed) EXPECT_THROW(check.present(screen, GetParam().damage), DamageMissed);
    else EXPECT_NO_THROW(check.present(screen, GetParam().damage));
}

std::string caseName(const ::testing::TestParamInfo<DamageCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Changes, DamageCheckTest, ::testing::ValuesIn(kCases), caseName);

// What a damaged present changed is the new reference: unchanged afterwards needs no damage,
// and a change back does.
TEST(DamageCheck, ComparesWithWhatWasLastShown) {
    DamageCheck check;
    Display screen = blankScreen(ScreenMode::Vga16);
    check.present(screen, flags(true, true));
    setPixel(screen, 7, 200, 4);
    cellAt(screen, 13, 1).ch = 'x';
    // Pixel row 200 lies in text row 13, which spans 192 to 207, so this single damaged row covers
    // both the pixel and the character.
    check.present(screen, rows(200, 201));
    EXPECT_NO_THROW(check.present(screen, Damage{}));
    setPixel(screen, 7, 200, 0);
    EXPECT_THROW(check.present(screen, Damage{}), DamageMissed);
}

// The first present has nothing before it; a new console starts with the mode flag anyway.
TEST(DamageCheck, FirstPresentIsTakenAsShown) {
    DamageCheck check;
    Display screen = blankScreen(ScreenMode::Vga16);
    setPixel(screen, 1, 1, 1);
    EXPECT_NO_THROW(check.present(screen, Damage{}));
    EXPECT_NO_THROW(check.present(screen, Damage{}));
}

}  // namespace
}  // namespace kukka
