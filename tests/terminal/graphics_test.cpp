// Line pieces from the figures' pixels, and the pixel images as a terminal would decode them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "console/console.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/terminal/image_encoders.hpp"
#include "frontends/terminal/line_symbols.hpp"
#include "frontends/terminal/pixel_strategy.hpp"
#include "program/quiz/shape_figures.hpp"
#include "tests/support/terminal_bytes.hpp"

namespace kukka::term {
namespace {

using kukka::test::HasBytes;
using kukka::test::LacksBytes;

// The menu's frame and question 6's figures, as the program draws them.
Display figuresScreen() {
    HeadlessHost host;
    host.type("x");
    runHeadless(host, [](Console& c) {
        c.setMode(ScreenMode::Vga16);
        c.color(7);
        // The frame runs from pixel 1 to 638 across and 1 to 300 down. With cells of 8x16 pixels
        // its last column is 638 / 8 = 79 and its last row 300 / 16 = 18, which are the corners
        // the LinePieces table expects.
        c.drawLine(1, 1, 1, 300);
        c.drawLine(1, 1, 638, 1);
        c.drawLine(638, 1, 638, 300);
        c.drawLine(638, 300, 1, 300);
        drawShapeFigures(c, originalCatalogue());
        c.sleepSeconds(0);
    });
    // Returns the first recorded frame, so the drawing above has to be complete by the time that
    // frame is taken.
    return host.frames().front();
}

struct Piece {
    int row, col;
    char32_t ch;
};

class LinePieces : public ::testing::TestWithParam<Piece> {
protected:
    static const Display& screen() {
        // Drawn once and shared by all the cases, since running the console for each piece would
        // repeat the same picture.
        static const Display s = figuresScreen();
        return s;
    }
};

TEST_P(LinePieces, CornersMeetAndLinesEndWhereTheyEnd) {
    const Piece& p = GetParam();
    EXPECT_EQ(static_cast<std::uint32_t>(LineSymbols(screen()).at(p.row, p.col).ch), static_cast<std::uint32_t>(p.ch))
        << "cell " << p.row << "," << p.col;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, LinePieces,
    ::testing::Values(Piece{0, 0, U'┌'}, Piece{0, 40, U'─'}, Piece{0, 79, U'┐'}, Piece{9, 0, U'│'},
                      Piece{9, 79, U'│'}, Piece{18, 0, U'└'}, Piece{18, 40, U'─'}, Piece{18, 79, U'┘'},
                      Piece{19, 0, U' '},  // nothing under the bottom line
                      Piece{6, 37, U'┌'}, Piece{6, 44, U'─'}, Piece{6, 50, U'┐'}, Piece{8, 37, U'│'},
                      Piece{8, 50, U'│'}, Piece{11, 37, U'└'}, Piece{11, 44, U'─'}, Piece{11, 50, U'┘'}));

// Which sides a piece reaches.
unsigned sidesOf(char32_t ch) {
    // Each value is a sum of sides: 1 left, 2 right, 4 up, 8 down. So ┌, which reaches right and
    // down, is 10, and the crossing of all four is 15. Rounded corners count like square ones.
    static const std::map<char32_t, unsigned> sides = {
        {U'─', 3}, {U'│', 12}, {U'┌', 10}, {U'╭', 10}, {U'┐', 9}, {U'╮', 9}, {U'└', 6}, {U'╰', 6}, {U'┘', 5},
        {U'╯', 5}, {U'├', 14}, {U'┤', 13}, {U'┬', 11}, {U'┴', 7}, {U'┼', 15}, {U'╴', 1}, {U'╶', 2}, {U'╵', 4},
        {U'╷', 8}};
    const auto it = sides.find(ch);
    // Zero means that the character is no line piece, which includes the blank.
    return it == sides.end() ? 0 : it->second;
}

TEST(LinePieces, EveryPieceOfTheFiguresJoinsItsNeighbourBothWays) {
    const Display s = figuresScreen();
    const ModeGeometry& g = s.geometry;
    const LineSymbols lines(s);
    int pieces = 0;
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            if (!s.cells[static_cast<std::size_t>(row * g.cols + col)].graphics) continue;
            const LineSymbol here = lines.at(row, col);
            if (here.ch == U' ') continue;
            ++pieces;
            EXPECT_NE(sidesOf(here.ch), 0u) << "cell " << row << "," << col << " holds no line piece";
            const unsigned sides = sidesOf(here.ch);
            // These rows and columns enclose the circle, whose pieces must keep its own colour 10.
            if (row >= 5 && row <= 12 && col >= 18 && col <= 32) {
                EXPECT_EQ(here.colour, 10) << "the circle's colour at " << row << "," << col;
            }
            // An arm to the right needs an arm to the left in the next cell. The last column has
            // no neighbour and is let off, as is the last row below.
            if ((sides & 2) && col + 1 < g.cols) {
                EXPECT_TRUE(sidesOf(lines.at(row, col + 1).ch) & 1) << "right of " << row << "," << col;
            }
            if ((sides & 8) && row + 1 < g.rows) {
                EXPECT_TRUE(sidesOf(lines.at(row + 1, col).ch) & 4) << "below " << row << "," << col;
            }
        }
    }
    // The frame covers 80 cells at the top and bottom and 17 between them on each side, 194 in
    // all. More than that shows that the figures were found too.
    EXPECT_GT(pieces, 2 * 80 + 2 * 17);  // the frame alone has this many
    // The circle is one closed line: every piece of it reaches exactly two neighbours.
    for (int row = 5; row <= 12; ++row)
        for (int col = 18; col <= 32; ++col) {
            const char32_t ch = lines.at(row, col).ch;
            if (ch == U' ') continue;
            const unsigned sides = sidesOf(ch);
            // Adds up the four side bits. A corner such as ╭ gives 2; a loose end would give 1 and
            // a branch 3.
            EXPECT_EQ(((sides & 1) != 0) + ((sides & 2) != 0) + ((sides & 4) != 0) + ((sides & 8) != 0), 2)
                << "the circle's piece at " << row << "," << col;
        }
}

// A sixel image back to pixels, as a terminal reads it: colours by register, six rows a band.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<Rgb8> pixels;
};

DecodedImage decodeSixel(const std::string& s) {
    DecodedImage out;
    // The first q ends the introducer of the sixel string, and the size follows it.
    std::size_t i = s.find('q');
    EXPECT_NE(i, std::string::npos);
    ++i;
    // Reads decimal digits from the current place and moves past them. Where there is no digit it
    // returns 0 and does not move.
    auto number = [&]() {
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
        return n;
    };
    EXPECT_EQ(s[i], '"');
    ++i;
    // The header has four numbers, as in 1;1;720;18. The first two are the pixel's aspect ratio
    // and are read only to get past them.
    number();
    ++i;
    number();
    ++i;
    out.width = number();
    ++i;
    out.height = number();
    // Starts from a colour that marks unpainted pixels. Its blue of 3 is just outside the
    // tolerance of near(), so even a black pixel must really have been painted to match.
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height), Rgb8{1, 2, 3});
    std::map<int, Rgb8> registers;
    int current = 0, x = 0, band = 0;
    // Registers hold percentages, so a little accuracy is lost: 170 is sent as 67 percent and
    // comes back as (67 * 255 + 50) / 100 = 171.
    auto back = [](int percent) { return static_cast<std::uint8_t>((percent * 255 + 50) / 100); };
    while (i < s.size() && s[i] != '\x1b') {
        const char c = s[i];
        if (c == '#') {
            ++i;
            current = number();
            // A number alone selects a register; further numbers define it as well, with 2
            // standing for red, green and blue.
            if (s[i] == ';') {
                ++i;
                EXPECT_EQ(number(), 2);
                ++i;
                const int r = number();
                ++i;
                const int g = number();
                ++i;
                const int b = number();
                registers[current] = {back(r), back(g), back(b)};
            }
            continue;
        }
        int repeat = 1;
        if (c == '!') {
            ++i;
            repeat = number();
        }
        const char d = s[i++];
        // Returns to the left edge within the same band, so that the next colour can fill in its
        // own pixels over the same six rows.
        if (d == '$') x = 0;
        else if (d == '-') {
            x = 0;
            ++band;
        } else {
            for (int k = 0; k < repeat; ++k, ++x)
                for (int bit = 0; bit < 6; ++bit)
                    if ((d - '?') & (1 << bit)) {
                        const int y = band * 6 + bit;
                        // The last band may reach below the image: 13 rows take three bands, or 18
                        // rows, and the surplus bits are skipped.
                        if (x < out.width && y < out.height)
                            out.pixels[static_cast<std::size_t>(y * out.width + x)] = registers[current];
                    }
        }
    }
    return out;
}

// Makes a slanting pattern from the first palette entries. The entries differ from one another in
// red and green, so a mixed-up index shows; colours may be at most 256 to fit a byte.
IndexedImage testImage(int width, int height, int colours) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < 256; ++i)
        image.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                      static_cast<std::uint8_t>(i * 7 % 256)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint8_t>((x * 3 + y * 5) % colours));
    return image;
}

// Allows for the rounding to percentages and back, which can shift a channel by one or two.
bool near(Rgb8 a, Rgb8 b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

TEST(Sixel, EveryPixelComesBackInItsColour) {
    // The sizes cover a last band that is only partly used, a height of exactly one band, and a
    // single pixel.
    for (const auto& [w, h] : {std::pair{7, 13}, std::pair{30, 6}, std::pair{1, 1}}) {
        const IndexedImage image = testImage(w, h, 40);
        const DecodedImage got = decodeSixel(encodeSixel(image));
        ASSERT_EQ(got.width, w);
        ASSERT_EQ(got.height, h);
        for (std::size_t i = 0; i < got.pixels.size(); ++i)
            ASSERT_TRUE(near(got.pixels[i], image.palette[image.pixels[i]])) << w << "x" << h << " pixel " << i;
    }
}

TEST(Sixel, AFewRegistersGetTheImagesMainColours) {
    IndexedImage image = testImage(64, 32, 200);
    limitColours(image, 16);
    std::array<bool, 256> used{};
    int distinct = 0;
    for (std::uint8_t p : image.pixels)
        if (!used[p]) {
            used[p] = true;
            ++distinct;
        }
    EXPECT_LE(distinct, 16);
    // The lower bound keeps the reduction from passing by merging nearly everything into a few
    // colours.
    EXPECT_GE(distinct, 12);
    // The image's registers are numbered from 0, whatever palette entries it uses.
    const std::string sixel = encodeSixel(image);
    // Sixteen registers are numbered 0 to 15, so 16 must not appear.
    EXPECT_PRED_FORMAT2(LacksBytes, sixel, "#16");
    const DecodedImage got = decodeSixel(sixel);
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
        ASSERT_TRUE(near(got.pixels[i], image.palette[image.pixels[i]])) << "pixel " << i;
    // Two colours far apart stay apart.
    IndexedImage two = testImage(8, 8, 2);
    const IndexedImage before = two;
    limitColours(two, 16);
    EXPECT_EQ(two.pixels, before.pixels);
}

std::string unbase64(const std::string& in) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : in) {
        const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(table, c);
        if (c == '=' || at == nullptr) break;
        // Each character adds six bits at the low end, and a byte is taken from the top as soon as
        // eight are waiting. Four characters thus give three bytes.
        value = value << 6 | static_cast<int>(at - table);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(Kitty, ChunksCarryTheExactPixels) {
    const IndexedImage image = testImage(50, 40, 256);  // 6000 bytes: more than one chunk
    const std::string s = encodeKitty(image);
    EXPECT_PRED_FORMAT2(HasBytes, s, "a=T,f=24,C=1,q=2,s=50,v=40,");
    std::string data;
    int chunks = 0;
    for (std::size_t at = 0; (at = s.find("\x1b_G", at)) != std::string::npos; ++chunks) {
        const std::size_t semi = s.find(';', at), end = s.find("\x1b\\", at);
        const bool more = s.compare(semi - 3, 3, "m=1") == 0;
        // A chunk must announce a successor exactly when another one follows; a terminal would
        // otherwise wait for more or stop too early.
        EXPECT_EQ(more, s.find("\x1b_G", end) != std::string::npos);
        // The pieces are joined before decoding. Padding inside an earlier chunk would end the
        // decoding there and fail the size check.
        data += s.substr(semi + 1, end - semi - 1);
        // Moves past this chunk, or the search would find the same opening again.
        at = end;
    }
    EXPECT_GT(chunks, 1);
    const std::string rgb = unbase64(data);
    ASSERT_EQ(rgb.size(), 50u * 40u * 3u);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgb8 c = image.palette[image.pixels[i]];
        ASSERT_EQ(static_cast<std::uint8_t>(rgb[3 * i]), c.r);
        ASSERT_EQ(static_cast<std::uint8_t>(rgb[3 * i + 2]), c.b);
    }
}

TEST(PixelStrategy, LineCellsBecomeImagesAtTheirCellsAndOnlyChangesRedraw) {
    const Display s = figuresScreen();
    PixelStrategy sixel(Drawing::Sixel, PixelSize{9, 18}, 256);
    // The 80x30 screen is centred in 100x40 cells, so its first cell lands at row (40 - 30) / 2 =
    // 5 and column (100 - 80) / 2 = 10.
    const TerminalLayout layout = terminalLayout(s.mode, 100, 40, {Drawing::Sixel, ColourDepth::TrueColour, 256,
                                                                    PixelSize{9, 18}, std::nullopt});
    CellGrid graphics;
    sixel.drawCells(s, layout, true, 0, 30, graphics);
    EXPECT_EQ(graphics.at(5, 10).ch, kImageCell);  // the frame's corner, centred
    // Screen row 19 lies just under the frame's bottom line in row 18 and needs no image.
    EXPECT_NE(graphics.at(5 + 19, 10).ch, kImageCell);
    EXPECT_TRUE(sixel.imagesChanged(s));
    // The call before has remembered this screen, so asking again about the same one must report
    // no change. The order of the two calls is the point of the check.
    EXPECT_FALSE(sixel.imagesChanged(s));
    const std::string images = sixel.images(s, layout);
    // The frame's top row is one image of 80 cells, from its first cell.
    EXPECT_EQ(images.rfind("\x1b[6;11H\x1bP", 0), 0u);
    // One image spans the whole row: 80 cells of 9 pixels make 720, and the height is that of one
    // cell.
    EXPECT_PRED_FORMAT2(HasBytes, images, "\"1;1;720;18");
    // The decoder stops at the escape that ends the first image, so the images after it are
    // ignored.
    const DecodedImage top = decodeSixel(images.substr(images.find("\x1bP")));
    // Pixel row 1 of the screen is the line; 16 rows to 18 by nearest neighbour keep it one row.
    EXPECT_TRUE(near(top.pixels[static_cast<std::size_t>(1 * 720 + 100)], Rgb8{170, 170, 170}));
    // Black has to be painted, not left out: an untouched pixel would still hold the decoder's
    // marker colour and fail.
    EXPECT_TRUE(near(top.pixels[100], Rgb8{0, 0, 0}));
    EXPECT_TRUE(near(top.pixels[static_cast<std::size_t>(2 * 720 + 100)], Rgb8{0, 0, 0}));
}

}  // namespace
}  // namespace kukka::term

namespace kukka::term {
namespace {

TEST(PixelImage, LinesStayWholeInSmallerCells) {
    const Display s = figuresScreen();
    // The whole screen into 80x30 cells of 6x13 pixels.
    const IndexedImage image = scaleNearest(s, {0, 0, 640, 480}, 480, 390, true);
    auto litAt = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * 480 + x)] != 0; };
    // The line may end up in either of the first two rows, but no column may be without it. The
    // outermost columns are left out, as the frame starts and ends one pixel inside the screen.
    for (int x = 1; x < 479; ++x) EXPECT_TRUE(litAt(x, 0) || litAt(x, 1)) << "the frame's top line at x " << x;
    // Every row the circle spans has a lit pixel on each side of its centre (x 150).
    for (int y = 90; y <= 150; ++y) {
        bool left = false, right = false;
        for (int x = 110; x < 150; ++x) left = left || litAt(x, y);
        for (int x = 150; x < 190; ++x) right = right || litAt(x, y);
        EXPECT_TRUE(left && right) << "a gap in the circle at row " << y;
    }
}

}  // namespace
}  // namespace kukka::term
