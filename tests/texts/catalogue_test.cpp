// Properties of every catalogue: each text fits its row, none covers another, every character can be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/font.hpp"
#include "console/screen_mode.hpp"
#include "program/picture/picture_check.hpp"
#include "program/quiz/question_table.hpp"
#include "texts/page_texts.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace kukka {
namespace {

// A text where its screen shows it. Row 0: below whatever comes before, so
// checked for its width only.
struct Shown {
    int row;
    // Counted from 1, like the row.
    int col;
    // One byte for each column, so size() is the width on the screen.
    std::string text;
};

// One case for the tests below: texts that can stand on the screen together, and the mode whose
// grid they must fit.
struct ShownScreen {
    std::string name;
    ScreenMode mode;
    std::vector<Shown> texts;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const ShownScreen& s, std::ostream* os) { *os << s.name; }

// The constructor appends a screen, and each add goes to the last one in the list. A builder must
// therefore be finished before the next one is made on the same list, or its texts end up on the
// wrong screen.
class ScreenBuilder {
public:
    ScreenBuilder(std::vector<ShownScreen>& all, std::string name, ScreenMode mode) : all_(all) {
        all_.push_back({std::move(name), mode, {}});
    }
    int cols() const { return geometryOf(all_.back().mode).cols; }
    void add(int row, int col, std::string_view text) { all_.back().texts.push_back({row, col, std::string(text)}); }
    void add(const PlacedText& place) { add(place, place.text); }
    void add(const PlacedText& place, std::string_view text) {
        // The column is worked out from the text really shown, not from place.text, so a title
        // with its number filled in is placed by its final length.
        add(place.row, firstColumn(place, text.size(), cols()), text);
    }
    void add(std::span<const PlacedText> places) {
        for (const PlacedText& place : places) add(place);
    }

private:
    std::vector<ShownScreen>& all_;
};

// The widest numbers the picture report prints: sign, digits and the blank after.
constexpr std::string_view kWidestSize = "-2147483648 ";
constexpr std::string_view kWidestSide = "-32768 ";

void addPictureScreens(std::vector<ShownScreen>& all, const PictureTexts& t) {
    // The start-up screen flows on from wherever it stood; rows here count the lines printed.
    ScreenBuilder report(all, "picture report", ScreenMode::StartupText);
    report.add(1, 1, t.notFound);
    report.add(2, 1, t.notBitmap);
    report.add(3, 1, t.not256Colours);
    for (std::size_t i = 0; i < t.report.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        const std::string_view number = i == 0 ? kWidestSize : kWidestSide;
        report.add(row, t.labelCol, t.report[i].label);
        report.add(row, t.numberCol, number);
        report.add(row, t.numberCol + static_cast<int>(number.size()), t.report[i].unit);
    }
    // A copy, since the catalogue is const: only the row changes, to the line count used on this
    // screen, and the column stays the catalogue's.
    PlacedText pressEnter = t.pressEnter;
    pressEnter.row = 8;
    report.add(pressEnter);

    ScreenBuilder picture(all, "picture", ScreenMode::Vga256);
    // With no dot in the catalogue, blanks take its place: front() must not be called on an empty
    // text, and the line keeps its full length for the checks.
    const std::string dots(9, t.progressDot.empty() ? ' ' : t.progressDot.front());
    picture.add(t.waiting, std::string(t.waiting.text) + dots);
    picture.add(t.name, fillIn(t.name.text, {kPictureFileName}));
}

void addQuestionScreens(std::vector<ShownScreen>& all, const QuestionTexts& t) {
    for (const QuestionScreen& screen : kQuestionScreens) {
        // Question numbers start at 1, the array at 0.
        const QuestionText& q = t.questions[static_cast<std::size_t>(screen.number - 1)];
        ScreenBuilder b(all, "question " + std::to_string(screen.number), ScreenMode::Vga16);
        const std::string title = fillIn(t.title.text, {std::to_string(screen.number)});
        b.add(t.title, title);
        // The underline starts where the filled-in title starts, so both have to be placed by the
        // same length.
        const int titleCol = firstColumn(t.title, title.size(), b.cols());
        b.add(t.title.row + 1, titleCol, underlineFor(title));
        b.add(q.question);
        b.add(q.options);
        if (screen.special == QuestionScreen::Special::ShapeFigures)
            for (const PlacedText& label : t.figureLabels) b.add(label);
        // The line input shows "? " and the entry after the prompt.
        b.add(q.promptRow, t.prompt.col, std::string(t.prompt.text) + "? ");
    }
}

void addResultScreens(std::vector<ShownScreen>& all, const ResultTexts& t) {
    for (std::size_t v = 0; v < t.verdicts.size(); ++v) {
        // Each verdict gets its own screen, because verdicts shown in turn may use the same rows.
        ScreenBuilder b(all, "result " + std::to_string(v + 3), ScreenMode::Vga16);
        b.add(t.title);
        for (const PlacedText& label : t.scaleLabels) b.add(label);
        b.add(t.verdicts[v].first);
        if (!t.verdicts[v].second.text.empty()) b.add(t.verdicts[v].second);
        b.add(0, t.findingsHeading.col, t.findingsHeading.text);
        // Both variants and both lines of each finding are added, whichever an answer would bring
        // up. Row 0 keeps these alternatives out of the overlap test, leaving their width to be
        // checked.
        for (const FindingTexts& finding : t.findings)
            for (const FindingText& text : {finding.first, finding.other})
                for (std::string_view line : {text.first, text.second}) b.add(0, 1, line);
    }
}

void addCreditsScreen(std::vector<ShownScreen>& all, const CreditsTexts& t) {
    ScreenBuilder b(all, "credits", ScreenMode::Vga16);
    b.add(t.heading);
    // The added dot makes the overlap test demand that column: a role of 10 characters at column 1
    // then fills columns 1 to 11, and its credit may start at 12 at the earliest.
    for (const CreditLine& role : t.roles) {
        // The leader needs a column at least between role and credit.
        b.add(role.row, t.roleCol, std::string(role.role) + ".");
        b.add(role.row, t.creditCol, role.credit);
    }
    b.add(t.greetingsHeading);
    b.add(t.greetingsHeading.row + 1, firstColumn(t.greetingsHeading, b.cols()), underlineFor(t.greetingsHeading.text));
    b.add(t.greetings);
}

std::vector<ShownScreen> shownScreens() {
    std::vector<ShownScreen> all;
    for (const TextCatalogue* catalogue : catalogues()) {
        const TextCatalogue& t = *catalogue;
        // Marks where this catalogue's screens begin, so the loop at the end puts the language
        // before the new names only.
        const std::size_t first = all.size();
        {
            ScreenBuilder b(all, "menu", ScreenMode::Vga16);
            b.add(t.menu.lines);
            b.add(t.menu.hint);
            b.add(t.menu.notice);
            b.add(t.menu.prompt, std::string(t.menu.prompt.text) + "? ");
        }
        addPictureScreens(all, t.picture);
        addQuestionScreens(all, t.questions);
        {
            ScreenBuilder b(all, "definition", ScreenMode::Vga16);
            b.add(t.definition.banner);
            b.add(t.definition.bar);
            b.add(t.definition.definitions);
        }
        addResultScreens(all, t.result);
        ScreenBuilder(all, "info", ScreenMode::Vga16).add(t.info.lines);
        addCreditsScreen(all, t.credits);
        // One screen for each quotation, so that quotations are not tested for overlap with one
        // another.
        for (std::size_t i = 0; i < t.farewell.quotations.size(); ++i)
            ScreenBuilder(all, "farewell " + std::to_string(i + 1), ScreenMode::Vga16).add(t.farewell.quotations[i]);
        // Without the language, two catalogues would yield equal test names, which GoogleTest
        // refuses.
        for (std::size_t i = first; i < all.size(); ++i)
            all[i].name = std::string(t.language) + " " + all[i].name;
    }
    return all;
}

// Catalogue texts are in code page 437; converted to UTF-8 they are readable in a failure message.
std::string describe(const Shown& s) {
    return "row " + std::to_string(s.row) + ", column " + std::to_string(s.col) + ": \"" + cp437ToUtf8(s.text) + "\"";
}

class CatalogueScreenTest : public ::testing::TestWithParam<ShownScreen> {};

TEST_P(CatalogueScreenTest, EveryTextFitsItsRow) {
    const ShownScreen& screen = GetParam();
    const ModeGeometry g = geometryOf(screen.mode);
    for (const Shown& s : screen.texts) {
        EXPECT_GE(s.col, 1) << describe(s);
        // The last column used is col + size - 1: on a grid of 80 columns, 10 characters may start
        // at column 71 but not at 72.
        EXPECT_LE(s.col + static_cast<int>(s.text.size()) - 1, g.cols) << describe(s);
        EXPECT_GE(s.row, 0) << describe(s);
        EXPECT_LE(s.row, g.rows) << describe(s);
    }
}

TEST_P(CatalogueScreenTest, NoTwoTextsOverlap) {
    const ShownScreen& screen = GetParam();
    for (std::size_t i = 0; i < screen.texts.size(); ++i) {
        for (std::size_t j = i + 1; j < screen.texts.size(); ++j) {
            const Shown& a = screen.texts[i];
            const Shown& b = screen.texts[j];
            // Row 0 has no known place and an empty text covers nothing. Looking at a.row alone is
            // enough for the zero, as unequal rows are skipped too.
            if (a.row == 0 || a.row != b.row || a.text.empty() || b.text.empty()) continue;
            // Texts may touch: 10 characters from column 1 end at column 10, so 1 + 10 <= 11 lets
            // the next one start at 11.
            const bool apart = a.col + static_cast<int>(a.text.size()) <= b.col ||
                               b.col + static_cast<int>(b.text.size()) <= a.col;
            EXPECT_TRUE(apart) << describe(a) << " and " << describe(b);
        }
    }
}

TEST_P(CatalogueScreenTest, EveryCharacterHasAGlyphInBothFonts) {
    for (const Shown& s : GetParam().texts) {
        for (char c : s.text) {
            // char may be signed; without the cast, codes from 128 up could become negative in the
            // message.
            const auto b = static_cast<std::uint8_t>(c);
            // Both fonts are asked whatever the screen's mode, so a text can move to another mode
            // without losing characters.
            EXPECT_TRUE(Font::vga16().has(b) && Font::vga8().has(b))
                << "character " << static_cast<int>(b) << " in " << describe(s);
        }
    }
}

// GoogleTest takes only letters, digits and underscores in these names, so "question 1" ends in
// question_1. Names that differ only in punctuation would become equal and clash.
std::string screenName(const ::testing::TestParamInfo<ShownScreen>& param) {
    std::string name = param.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Runs each TEST_P above once for each screen. A new screen is covered as soon as shownScreens
// adds it.
INSTANTIATE_TEST_SUITE_P(Screens, CatalogueScreenTest, ::testing::ValuesIn(shownScreens()), screenName);

TEST(CatalogueTest, EveryQuestionOffersTheAnswersItAccepts) {
    for (const TextCatalogue* catalogue : catalogues()) {
        const QuestionTexts& t = catalogue->questions;
        for (const QuestionScreen& screen : kQuestionScreens) {
            // For the question with figures the labels in the drawing are the choices, so those
            // are counted instead of the option lines.
            const std::size_t offered = screen.special == QuestionScreen::Special::ShapeFigures
                                            ? t.figureLabels.size()
                                            : t.questions[static_cast<std::size_t>(screen.number - 1)].options.size();
            EXPECT_EQ(offered, static_cast<std::size_t>(screen.lastAccepted)) << "question " << screen.number;
        }
    }
}

std::size_t blanksToFill(std::string_view pattern) {
    std::size_t count = 0;
    // Steps over both characters of a found pair, so "{}{}" counts as 2; a text without a pair
    // gives 0.
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", at + 2)) ++count;
    return count;
}

// A pattern with fewer blanks would drop a number or a name without a word.
TEST(CatalogueTest, PatternsHoldTheBlanksTheirScreensFill) {
    for (const TextCatalogue* catalogue : catalogues()) {
        const TextCatalogue& t = *catalogue;
        // The entries with 0 matter as well: they keep a stray "{}" out of texts that are shown as
        // they stand.
        const struct {
            std::string_view pattern;
            std::size_t blanks;
        } cases[] = {
            {t.questions.title.text, 1},           {t.picture.name.text, 1},
            {t.frontends.terminalTooSmall, 4},     {t.frontends.windowNote, 2},
            {t.frontends.snapshotSaved, 1},        {t.frontends.windowTitle, 0},
            {t.frontends.screenTextCopied, 0},     {t.frontends.snapshotFailed, 0},
        };
        for (const auto& c : cases) EXPECT_EQ(blanksToFill(c.pattern), c.blanks) << cp437ToUtf8(c.pattern);
    }
}

// The page's texts are UTF-8 for the browser: whole characters, no control codes,
// each name once, and a blank only where the page fills in a file's name.
bool wellFormedUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x20 || lead == 0x7F) return false;
        std::size_t more = 0;
        // The lead byte tells how many bytes follow. 0xC0 and 0xC1 could only begin overlong
        // forms, and from 0xF5 up the value would pass U+10FFFF, so these fall through to the
        // refusal, as does a continuation byte with no lead.
        if (lead >= 0xC2 && lead < 0xE0) more = 1;
        else if (lead >= 0xE0 && lead < 0xF0) more = 2;
        else if (lead >= 0xF0 && lead < 0xF5) more = 3;
        else if (lead >= 0x80) return false;
        // Each following byte must look like 10xxxxxx, and a text that ends too early is refused.
        // For 0xC3 0xA4 more is 1, 0xA4 & 0xC0 is 0x80, and i moves on by 2.
        for (std::size_t k = 1; k <= more; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

TEST(CatalogueTest, PageTextsAreNamedOnceAndWholeUtf8) {
    const std::string_view withName[] = {"snapshotSaved", "pictureTaken", "pictureUnreadable"};
    for (const TextCatalogue* catalogue : catalogues()) {
        const std::vector<NamedPageText> named = namedPageTexts(*catalogue);
        std::vector<std::string_view> names;
        for (const NamedPageText& t : named) {
            EXPECT_FALSE(t.text.empty()) << t.name;
            EXPECT_TRUE(wellFormedUtf8(t.text)) << t.name;
            const bool filled = std::find(std::begin(withName), std::end(withName), t.name) != std::end(withName);
            EXPECT_EQ(blanksToFill(t.text), filled ? 1U : 0U) << t.name << ": " << t.text;
            // Counted before the name is added, so it is compared with the earlier ones only.
            EXPECT_EQ(std::count(names.begin(), names.end(), t.name), 0) << t.name;
            names.push_back(t.name);
        }
        // Catches a text that is renamed or dropped while this list keeps the old name, which the
        // loop above would not notice.
        for (std::string_view name : withName)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        // The language has to stay the first entry.
        EXPECT_EQ(named.front().text, catalogue->language);
    }
}

TEST(CatalogueTest, Utf8CheckRefusesBrokenText) {
    EXPECT_TRUE(wellFormedUtf8("Liitä ⏎"));
    // Each text breaks the rules in its own way: a lead byte with nothing after it, a character
    // cut off after other text, one of three bytes with the last missing, an overlong zero, a
    // control code, and a lone continuation byte.
    for (std::string_view broken : {"\xE4", "a\xC3", "\xE2\x8F", "\xC0\x80", "a\nb", "\x80"})
        EXPECT_FALSE(wellFormedUtf8(broken)) << broken;
}

// Window titles outside a UTF-8 locale lose anything but plain ASCII.
TEST(CatalogueTest, WindowTitlesArePlainAscii) {
    for (const TextCatalogue* catalogue : catalogues()) {
        const FrontendTexts& t = catalogue->frontends;
        const std::string_view titles[] = {t.windowTitle, t.windowNote, t.screenTextCopied, t.snapshotSaved,
                                           t.snapshotFailed};
        // The two bounds refuse bytes from 0x80 up whether char is signed or not: as negative
        // values they fail the first, as large ones the second.
        for (std::string_view text : titles)
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
                << cp437ToUtf8(text);
    }
}

}  // namespace
}  // namespace kukka
