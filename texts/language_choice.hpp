// Which catalogue the program speaks: the command line's choice, else the locale's as gettext reads it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "texts/texts.hpp"

namespace kukka {

// The variables as the environment holds them; an empty one counts as unset.
struct LocaleVariables {
    std::string_view language;  // LANGUAGE: a colon list of languages
    std::string_view lcAll;
    std::string_view lcMessages;
    std::string_view lang;
};

enum class LanguageSource {
    Original,  // nothing named a language there is: the Finnish original
    Locale,    // LANGUAGE or the locale named it
    Option,    // --language
};

struct LanguageChoice {
    const TextCatalogue* catalogue = nullptr;  // nullptr: the option named a language there is none of
    LanguageSource source = LanguageSource::Original;
};

// `option` is --language's code when it was given. The first catalogue of `list` is the original.
LanguageChoice chooseLanguage(std::span<const TextCatalogue* const> list, const LocaleVariables& locale,
                              std::optional<std::string_view> option);

// The command line speaks the chosen language when it was asked for, else English (as tools
// do in the C locale), else the original.
const TextCatalogue& commandLineCatalogue(std::span<const TextCatalogue* const> list, const LanguageChoice& choice);

// The codes of the list, as "fi, en".
std::string languageCodes(std::span<const TextCatalogue* const> list);

}  // namespace kukka
