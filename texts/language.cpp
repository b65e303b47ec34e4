// The languages there are: the list the program chooses from when it starts.
#include "texts/texts.hpp"

namespace kukka {

// One catalogue per language, each in a file of its own.
extern const TextCatalogue kFinnishTexts;
extern const TextCatalogue kEnglishTexts;

namespace {

// A new language is its catalogue's file and one entry here. The original comes first:
// it is spoken when nothing asks for another.
constexpr const TextCatalogue* kCatalogues[] = {&kFinnishTexts, &kEnglishTexts};

}  // namespace

std::span<const TextCatalogue* const> catalogues() { return kCatalogues; }

const TextCatalogue& originalCatalogue() { return *kCatalogues[0]; }

const TextCatalogue* catalogueFor(std::string_view code) {
    for (const TextCatalogue* catalogue : kCatalogues)
        if (catalogue->language == code) return catalogue;
    return nullptr;
}

}  // namespace kukka
