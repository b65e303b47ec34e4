// Which language the program speaks, from the option and the environment, and which its command line speaks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "texts/language_choice.hpp"

namespace kukka {
namespace {

// Stand-ins with codes only: the choice depends on the list, not on the texts. "pt_BR"
// shows a country's catalogue chosen before its language's.
TextCatalogue named(std::string_view code) {
    TextCatalogue catalogue{};
    catalogue.language = code;
    return catalogue;
}
const TextCatalogue kOriginal = named("fi"), kEnglish = named("en"), kPortuguese = named("pt"), kBrazilian = named("pt_BR");
// The first entry is the one expected when nothing in the environment matches. "pt" stands before
// "pt_BR", so choosing "pt_BR" for a Brazilian locale cannot come from list order alone.
const TextCatalogue* const kList[] = {&kOriginal, &kEnglish, &kPortuguese, &kBrazilian};

struct ChoiceCase {
    const char* name;
    // In order: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as the rows' names show. An empty string
    // counts as unset.
    LocaleVariables locale;
    // nullopt means no option was given. An empty string is an option that names no language, and
    // the choice then has no catalogue.
    std::optional<std::string_view> option;
    const char* chosen;  // the catalogue's code; nullptr for none
    // Needed beside the code because "fi" comes about in two ways: a Finnish locale gives Locale
    // and a Finnish command line, while the fallback gives Original and an English one.
    LanguageSource source;
    // Not read when chosen is nullptr; those rows hold "".
    const char* commandLine;  // the code the command line speaks
};

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, AsGettextReadsTheEnvironment) {
    const ChoiceCase& c = GetParam();
    const LanguageChoice choice = chooseLanguage(kList, c.locale, c.option);
    if (!c.chosen) {
        EXPECT_EQ(choice.catalogue, nullptr);
    } else {
        // Fatal, since the next line dereferences the pointer.
        ASSERT_NE(choice.catalogue, nullptr);
        EXPECT_EQ(choice.catalogue->language, c.chosen);
    }
    EXPECT_EQ(choice.source, c.source);
    // An unknown option leaves no catalogue, so there is no command line language to compare.
    if (choice.catalogue) {
        EXPECT_EQ(commandLineCatalogue(kList, choice).language, c.commandLine);
    }
}

using S = LanguageSource;
// The first non-empty of LC_ALL, LC_MESSAGES and LANG is the locale. If it is unset, "C" or
// "POSIX", LANGUAGE is ignored; otherwise the LANGUAGE entries are tried in turn, then the locale
// itself, then the original. With LANGUAGE "de:en:fi" and LANG "fi_FI.UTF-8", "de" is not in the
// list and "en" is, so English wins over the Finnish locale.
const ChoiceCase kCases[] = {
    {"nothing_set", {"", "", "", ""}, std::nullopt, "fi", S::Original, "en"},
    {"all_empty", {"", "", "", ""}, std::nullopt, "fi", S::Original, "en"},
    {"c", {"", "", "", "C"}, std::nullopt, "fi", S::Original, "en"},
    {"c_utf8", {"", "", "", "C.UTF-8"}, std::nullopt, "fi", S::Original, "en"},
    {"posix", {"", "", "", "POSIX"}, std::nullopt, "fi", S::Original, "en"},
    {"finnish_locale", {"", "", "", "fi_FI.UTF-8"}, std::nullopt, "fi", S::Locale, "fi"},
    {"swedish_locale", {"", "", "", "sv_SE.UTF-8"}, std::nullopt, "fi", S::Original, "en"},
    {"english_locale", {"", "", "", "en_US.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"english_alone", {"", "", "", "en"}, std::nullopt, "en", S::Locale, "en"},
    {"codeset_latin1", {"", "", "", "en_GB.ISO-8859-1"}, std::nullopt, "en", S::Locale, "en"},
    {"modifier", {"", "", "", "en_US@euro"}, std::nullopt, "en", S::Locale, "en"},
    {"codeset_and_modifier", {"", "", "", "en_IE.ISO-8859-15@euro"}, std::nullopt, "en", S::Locale, "en"},
    {"country_before_language", {"", "", "", "pt_BR.UTF-8"}, std::nullopt, "pt_BR", S::Locale, "pt_BR"},
    {"language_without_its_country", {"", "", "", "pt_PT.UTF-8"}, std::nullopt, "pt", S::Locale, "pt"},
    {"lc_all_over_lang", {"", "en_US.UTF-8", "", "fi_FI.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"lc_all_over_lc_messages", {"", "fi_FI.UTF-8", "en_US.UTF-8", ""}, std::nullopt, "fi", S::Locale, "fi"},
    {"lc_messages_over_lang", {"", "", "en_US.UTF-8", "fi_FI.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"empty_lc_all_is_unset", {"", "", "", "en_US.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    // The first non-empty variable is the locale, even when it names no language of ours.
    {"first_set_decides", {"", "sv_SE.UTF-8", "", "en_US.UTF-8"}, std::nullopt, "fi", S::Original, "en"},
    {"language_list_first_we_have", {"de:en:fi", "", "", "fi_FI.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"language_list_over_locale", {"fi", "", "", "en_US.UTF-8"}, std::nullopt, "fi", S::Locale, "fi"},
    {"language_list_entries_with_country", {"de_DE:en_GB", "", "", "de_DE.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"language_list_empty_entries", {"::en", "", "", "de_DE.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"language_list_none_we_have", {"de:sv", "", "", "en_US.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"language_ignored_in_c", {"en", "", "", "C"}, std::nullopt, "fi", S::Original, "en"},
    {"language_ignored_in_posix", {"en", "POSIX", "", ""}, std::nullopt, "fi", S::Original, "en"},
    {"language_ignored_when_unset", {"en", "", "", ""}, std::nullopt, "fi", S::Original, "en"},
    {"language_read_in_c_utf8", {"en", "", "", "C.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"empty_language_is_unset", {"", "", "", "en_US.UTF-8"}, std::nullopt, "en", S::Locale, "en"},
    {"option_over_everything", {"en", "en_US.UTF-8", "", ""}, "fi", "fi", S::Option, "fi"},
    {"option_english", {"", "", "", "fi_FI.UTF-8"}, "en", "en", S::Option, "en"},
    {"option_unknown", {"", "", "", "en_US.UTF-8"}, "de", nullptr, S::Option, ""},
    {"option_exact_code_only", {"", "", "", ""}, "en_US", nullptr, S::Option, ""},
    {"option_empty", {"", "", "", ""}, "", nullptr, S::Option, ""},
};

// GoogleTest takes only letters, digits and underscores in these names and wants each one once, so
// new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Environments, LanguageChoiceTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The program's own list: English is there, and the command line falls back to it.
TEST(Languages, TheProgramsListHasTheOriginalFirstAndEachCodeOnce) {
    const auto list = catalogues();
    // Fatal, because front() below needs an element.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(&originalCatalogue(), list.front());
    EXPECT_EQ(originalCatalogue().language, "fi");
    for (const TextCatalogue* catalogue : list) {
        // Compares addresses: if two catalogues shared a code, the lookup would return the same
        // one for both and fail for the other.
        EXPECT_EQ(catalogueFor(catalogue->language), catalogue) << catalogue->language;
        EXPECT_FALSE(catalogue->languageName.empty()) << catalogue->language;
    }
    EXPECT_EQ(catalogueFor("xx"), nullptr);
    EXPECT_EQ(catalogueFor(""), nullptr);
    ASSERT_NE(catalogueFor("en"), nullptr);
    EXPECT_EQ(languageCodes(kList), "fi, en, pt, pt_BR");
    // No variables and no option, as in the row "nothing_set", but with the program's own list.
    EXPECT_EQ(&commandLineCatalogue(list, chooseLanguage(list, {}, std::nullopt)), catalogueFor("en"));
}

}  // namespace
}  // namespace kukka
