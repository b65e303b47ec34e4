// The walk over a catalogue's texts: each key names its field, every language has the
// original's keys, and the places that follow the texts are computed alike for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "texts/text_keys.hpp"
#include "texts/texts.hpp"
#include "texts/translations.hpp"

namespace kukka {
namespace {

std::vector<std::string> keysOf(const TextCatalogue& catalogue) {
    std::vector<std::string> keys;
    forEachText(catalogue, [&](const TextField& f) { keys.push_back(f.key); });
    return keys;
}

TEST(TextKeys, EachKeyOnceAndEveryLanguageHasTheOriginals) {
    const std::vector<std::string> original = keysOf(originalCatalogue());
    EXPECT_EQ(std::set<std::string>(original.begin(), original.end()).size(), original.size());
    for (const TextCatalogue* catalogue : catalogues()) {
        SCOPED_TRACE(std::string(catalogue->language));
        EXPECT_EQ(keysOf(*catalogue), original);
    }
}

// The blank places come between the others, each a key in its own field, when asked for.
TEST(TextKeys, EmptyTextsAreVisitedOnlyWhenAsked) {
    std::vector<std::string> all, empty;
    forEachText(originalCatalogue(), [&](const TextField& f) {
        all.push_back(f.key);
        if (f.text.empty()) empty.push_back(f.key);
    }, EmptyTexts::Visit);
    ASSERT_TRUE(originalCatalogue().result.verdicts[0].second.text.empty() &&
                originalCatalogue().result.findings[1].other.first.empty())
        << "the case needs the original's blank second verdict row and finding";
    EXPECT_NE(std::find(empty.begin(), empty.end(), "result.verdicts.0.second"), empty.end());
    EXPECT_NE(std::find(empty.begin(), empty.end(), "result.findings.1.other.first"), empty.end());
    std::vector<std::string> filled;
    for (const std::string& key : all)
        if (std::find(empty.begin(), empty.end(), key) == empty.end()) filled.push_back(key);
    EXPECT_EQ(filled, keysOf(originalCatalogue()));
}

// A template older than the catalogue would put the texts in the wrong fields.
TEST(TextKeys, TheCompiledTranslationsFollowTheCatalogue) {
    const std::vector<std::string> original = keysOf(originalCatalogue());
    for (const Translation& t : translations()) {
        SCOPED_TRACE(std::string(t.code));
        EXPECT_EQ(std::vector<std::string>(t.keys.begin(), t.keys.end()), original);
    }
}

// Each text replaced by its own key shows that the key names the field it came from.
TEST(TextKeys, AKeyNamesItsField) {
    const std::vector<std::string> keys = keysOf(originalCatalogue());
    const std::vector<std::string_view> texts(keys.begin(), keys.end());
    const TranslatedCatalogue translated(originalCatalogue(), "xx", texts);
    const TextCatalogue& c = translated.catalogue();
    const struct {
        std::string_view key;
        std::string_view text;
    } cases[] = {
        {"languageName", c.languageName},
        {"menu.lines.0", c.menu.lines[0].text},
        {"menu.notice", c.menu.notice.text},
        {"picture.report.2.unit", c.picture.report[2].unit},
        {"questions.questions.3.options.1", c.questions.questions[3].options[1].text},
        {"questions.questions.10.question", c.questions.questions[10].question.text},
        {"questions.figureLabels.1", c.questions.figureLabels[1].text},
        {"definition.banner.4", c.definition.banner[4].text},
        {"result.verdicts.6.second", c.result.verdicts[6].second.text},
        {"result.findings.0.other.first", c.result.findings[0].other.first},
        {"result.findings.8.first.second", c.result.findings[8].first.second},
        {"credits.roles.5.credit", c.credits.roles[5].credit},
        {"farewell.quotations.13", c.farewell.quotations[13].text},
        {"graphics.resultBar", c.graphics.resultBar},
        {"frontends.linesKeyPrompt", c.frontends.linesKeyPrompt},
        {"page.fullscreen.tip", c.page.fullscreen.tip},
        {"page.keypad.label", c.page.keypad.label},
        {"messages.linesWork", c.messages.linesWork},
        {"commandLine.usage", c.commandLine.usage},
        {"commandLine.writeFailed", c.commandLine.writeFailed},
    };
    for (const auto& k : cases) EXPECT_EQ(k.text, k.key);
    // The original's arrays stay the original's.
    EXPECT_NE(originalCatalogue().questions.questions[3].options[1].text, "questions.questions.3.options.1");
    EXPECT_EQ(c.language, "xx");
    // Empty texts are no keys: a one-row verdict stays one row.
    EXPECT_TRUE(c.result.verdicts[0].second.text.empty());
}

TEST(TextKeys, TooFewOrTooManyTextsAreRefused) {
    const std::vector<std::string> keys = keysOf(originalCatalogue());
    std::vector<std::string_view> texts(keys.begin(), keys.end());
    texts.pop_back();
    EXPECT_THROW(TranslatedCatalogue(originalCatalogue(), "xx", texts), std::logic_error);
    texts.push_back("a");
    texts.push_back("b");
    EXPECT_THROW(TranslatedCatalogue(originalCatalogue(), "xx", texts), std::logic_error);
}

// The numbers of the picture report line up after the longest label; the scale's last label
// moves left just enough to end by the scale's last tick. The original's places are these too.
TEST(TextKeys, PlacesThatFollowTheTextsAreComputedForEveryLanguage) {
    const PlacedText& originalLast = originalCatalogue().result.scaleLabels.back();
    EXPECT_EQ(lastScaleLabelColumn(originalLast, 9), 64);
    EXPECT_EQ(lastScaleLabelColumn(originalLast, 11), 63);
    EXPECT_EQ(lastScaleLabelColumn(originalLast, 2), 64);
    for (const TextCatalogue* catalogue : catalogues()) {
        SCOPED_TRACE(std::string(catalogue->language));
        EXPECT_EQ(catalogue->picture.numberCol, reportNumberColumn(catalogue->picture));
        const PlacedText& last = catalogue->result.scaleLabels.back();
        EXPECT_EQ(last.col, lastScaleLabelColumn(originalLast, last.text.size()));
    }
    std::vector<std::string> keys = keysOf(originalCatalogue());
    std::vector<std::string_view> texts(keys.begin(), keys.end());
    const TranslatedCatalogue translated(originalCatalogue(), "xx", texts);
    // "picture.report.0.label" is the longest label now.
    EXPECT_EQ(translated.catalogue().picture.numberCol, originalCatalogue().picture.labelCol + 22);
    EXPECT_EQ(translated.catalogue().result.scaleLabels.back().col, 73 - 20 + 1);
}

}  // namespace
}  // namespace kukka
