// The language selection: which catalogue the screens read.
#include "texts/texts.hpp"

namespace kukka {

// One catalogue per language, each in its own file.
extern const TextCatalogue kFinnishTexts;

namespace {
constexpr Language kProgramLanguage = Language::Finnish;
}  // namespace

const TextCatalogue& catalogueFor(Language language) {
    switch (language) {
    case Language::Finnish:
        return kFinnishTexts;
    }
    return kFinnishTexts;
}

const TextCatalogue& texts() { return catalogueFor(kProgramLanguage); }

}  // namespace kukka
