// The languages there are, and the one the program speaks.
#include "texts/texts.hpp"

namespace kukka {

// One catalogue per language, each in a file of its own.
extern const TextCatalogue kFinnishTexts;
extern const TextCatalogue kEnglishTexts;

namespace {

// A new language joins the list; the code below picks the one the program speaks.
constexpr const TextCatalogue* kCatalogues[] = {&kFinnishTexts, &kEnglishTexts};
constexpr std::string_view kProgramLanguage = "fi";

}  // namespace

std::span<const TextCatalogue* const> catalogues() { return kCatalogues; }

const TextCatalogue& texts() {
    static const TextCatalogue& spoken = []() -> const TextCatalogue& {
        for (const TextCatalogue* catalogue : kCatalogues)
            if (catalogue->language == kProgramLanguage) return *catalogue;
        return *kCatalogues[0];
    }();
    return spoken;
}

}  // namespace kukka
