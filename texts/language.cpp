// The languages there are: the Finnish original, then each translation the build compiled.
#include <memory>
#include <vector>

#include "texts/text_keys.hpp"
#include "texts/texts.hpp"
#include "texts/translations.hpp"

namespace kukka {

extern const TextCatalogue kFinnishTexts;

namespace {

struct Languages {
    std::vector<std::unique_ptr<TranslatedCatalogue>> translated;
    std::vector<const TextCatalogue*> list;
};

const Languages& languages() {
    static const Languages all = [] {
        Languages l;
        // The original comes first: it is spoken when nothing asks for another.
        l.list.push_back(&kFinnishTexts);
        for (const Translation& t : translations()) {
            l.translated.push_back(std::make_unique<TranslatedCatalogue>(kFinnishTexts, t.code, t.texts));
            l.list.push_back(&l.translated.back()->catalogue());
        }
        return l;
    }();
    return all;
}

}  // namespace

std::span<const TextCatalogue* const> catalogues() { return languages().list; }

const TextCatalogue& originalCatalogue() { return kFinnishTexts; }

const TextCatalogue* catalogueFor(std::string_view code) {
    for (const TextCatalogue* catalogue : catalogues())
        if (catalogue->language == code) return catalogue;
    return nullptr;
}

}  // namespace kukka
