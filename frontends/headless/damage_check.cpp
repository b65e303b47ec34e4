// Compares each present with the one before, outside the rows its damage names.
#include "frontends/headless/damage_check.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kukka {
namespace {

// present compares cells with memcmp and so needs them to be plain bytes; a Cell given a
// std::string member would stop the build here.
static_assert(std::is_trivially_copyable_v<Cell>);

std::string damageText(const Damage& d) {
    return "damage rows [" + std::to_string(d.firstRow) + ", " + std::to_string(d.endRow) + ")" +
           (d.palette ? " palette" : "") + (d.mode ? " mode" : "");
}

}  // namespace

// Tests mode, palette, pixels and cells in that order and throws at the first change left out.
// What passes is taken into last_ for the next call to compare with.
void DamageCheck::present(const Display& screen, const Damage& damage) {
    const ModeGeometry& g = screen.geometry;
    const bool sameMode = shown_ && screen.mode == last_.mode && g.width == last_.geometry.width &&
                          g.height == last_.geometry.height && g.cols == last_.geometry.cols &&
                          g.rows == last_.geometry.rows && g.cellHeight == last_.geometry.cellHeight;
    if (shown_ && !sameMode && !damage.mode) throw DamageMissed("the mode changed without the mode flag");
    // A first screen, or one with the mode flag, is copied whole and not compared: its buffers may
    // differ in size from those in last_, and the comparisons below index both alike.
    if (!sameMode || damage.mode) {
        shown_ = true;
        last_ = screen;
        return;
    }
    if (screen.palette != last_.palette && !damage.palette)
        throw DamageMissed("the palette changed without the palette flag; " + damageText(damage));

    // Damage may reach past the screen: with height 200, rows [190, 250) become [190, 200). A
    // range that ends before it starts becomes empty, so every pixel row is compared.
    const int first = std::clamp(damage.firstRow, 0, g.height);
    const int end = std::max(first, std::clamp(damage.endRow, 0, g.height));
    const auto width = static_cast<std::size_t>(g.width);
    // The two bands are the rows above the damage and those below it; either may be empty, and
    // memcmp over zero bytes finds no difference.
    for (auto [from, to] : {std::pair{0, first}, std::pair{end, g.height}}) {
        const std::size_t begin = static_cast<std::size_t>(from) * width, stop = static_cast<std::size_t>(to) * width;
        if (std::memcmp(last_.pixels.data() + begin, screen.pixels.data() + begin, stop - begin) == 0) continue;
        const auto [was, is] = std::mismatch(last_.pixels.begin() + static_cast<std::ptrdiff_t>(begin),
                                             last_.pixels.begin() + static_cast<std::ptrdiff_t>(stop),
                                             screen.pixels.begin() + static_cast<std::ptrdiff_t>(begin));
        // The index becomes a column and a row: at width 320, index 645 is pixel (5, 2), counted
        // from 0.
        const auto at = static_cast<std::size_t>(was - last_.pixels.begin());
        throw DamageMissed("pixel (" + std::to_string(at % width) + ", " + std::to_string(at / width) +
                           ") changed from " + std::to_string(*was) + " to " + std::to_string(*is) + " outside the " +
                           damageText(damage));
    }
    // Copying the damaged rows is enough to bring last_ up to date, as the rows outside them were
    // just found equal.
    std::copy(screen.pixels.begin() + first * g.width, screen.pixels.begin() + end * g.width,
              last_.pixels.begin() + first * g.width);
    // Cell rows with a damaged pixel row: [firstCells, endCells) in cells.
    const int firstCells = first < end ? first / g.cellHeight * g.cols : 0;
    // The end rounds up and the start rounds down, so partly damaged cell rows are exempt. With
    // cellHeight 8, 40 columns and pixel rows [10, 17), the cell rows are 1 and 2 from 0, which
    // gives cells [40, 120). Without damage both ends are 0 and the second band covers all cells.
    const int endCells = first < end ? std::min(g.rows, (end + g.cellHeight - 1) / g.cellHeight) * g.cols : 0;
    for (auto [from, to] : {std::pair{0, firstCells}, std::pair{endCells, g.rows * g.cols}}) {
        const auto was = last_.cells.begin() + from, stop = last_.cells.begin() + to;
        // Bytes first: the cells are plain bytes, and this runs at every present.
        if (std::memcmp(last_.cells.data() + from, screen.cells.data() + from,
                        sizeof(Cell) * static_cast<std::size_t>(to - from)) == 0)
            continue;
        const auto differs = std::mismatch(was, stop, screen.cells.begin() + from).first;
        // Bytes can differ where the cells compare equal, in padding for instance, so the
        // comparison by cell has the last word.
        if (differs == stop) continue;
        const auto at = static_cast<int>(differs - last_.cells.begin());
        throw DamageMissed("cell (" + std::to_string(at / g.cols + 1) + ", " + std::to_string(at % g.cols + 1) +
                           ") changed outside the " + damageText(damage));
    }
    std::copy(screen.cells.begin() + firstCells, screen.cells.begin() + endCells, last_.cells.begin() + firstCells);
    last_.palette = screen.palette;
}

}  // namespace kukka
