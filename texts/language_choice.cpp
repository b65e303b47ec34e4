// The language choice as gettext makes it, over whatever catalogues there are.
#include "texts/language_choice.hpp"

namespace kukka {
namespace {

// A catalogue for one locale name (ll_CC.codeset@modifier): ll_CC first, then ll.
const TextCatalogue* catalogueForLocale(std::span<const TextCatalogue* const> list, std::string_view name) {
    // With no '@' or '.', find gives npos and substr keeps the whole name: "fi_FI.UTF-8@euro" and
    // "fi_FI" both end as "fi_FI".
    name = name.substr(0, name.find('@'));
    name = name.substr(0, name.find('.'));
    if (name.empty()) return nullptr;
    // The full name is tried on the whole list before the bare language, so "sv_FI" prefers its
    // own catalogue to "sv".
    for (std::string_view wanted : {name, name.substr(0, name.find('_'))})
        for (const TextCatalogue* catalogue : list)
            if (catalogue->language == wanted) return catalogue;
    return nullptr;
}

}  // namespace

// The list must not be empty: its front is the last resort.
LanguageChoice chooseLanguage(std::span<const TextCatalogue* const> list, const LocaleVariables& locale,
                              std::optional<std::string_view> option) {
    // The code must match exactly, and an unknown one never falls back to the locale; the null
    // catalogue tells the caller.
    if (option) {
        for (const TextCatalogue* catalogue : list)
            if (catalogue->language == *option) return {catalogue, LanguageSource::Option};
        return {nullptr, LanguageSource::Option};
    }
    std::string_view messages = "C";  // what an unset locale is
    // The first variable that is not empty decides alone, even if no catalogue fits it.
    for (std::string_view value : {locale.lcAll, locale.lcMessages, locale.lang}) {
        if (value.empty()) continue;
        messages = value;
        break;
    }
    // The C locale (not C.UTF-8) speaks the untranslated texts whatever LANGUAGE says.
    if (messages != "C" && messages != "POSIX") {
        std::string_view rest = locale.language;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // An empty entry, as in "xx::fi", finds nothing and the walk goes on to "fi".
            if (const TextCatalogue* catalogue = catalogueForLocale(list, rest.substr(0, colon)))
                return {catalogue, LanguageSource::Locale};
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    if (const TextCatalogue* catalogue = catalogueForLocale(list, messages)) return {catalogue, LanguageSource::Locale};
    return {list.front(), LanguageSource::Original};
}

const TextCatalogue& commandLineCatalogue(std::span<const TextCatalogue* const> list, const LanguageChoice& choice) {
    // The source is tested too, since the fallback also sets a catalogue, which would keep English
    // from its turn.
    if (choice.catalogue && choice.source != LanguageSource::Original) return *choice.catalogue;
    for (const TextCatalogue* catalogue : list)
        if (catalogue->language == "en") return *catalogue;
    return *list.front();
}

std::string languageCodes(std::span<const TextCatalogue* const> list) {
    std::string codes;
    for (const TextCatalogue* catalogue : list) {
        if (!codes.empty()) codes += ", ";
        codes += catalogue->language;
    }
    return codes;
}

}  // namespace kukka
