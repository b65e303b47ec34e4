// The browser page's texts under the names its elements and script know them by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.hpp"

namespace kukka {

struct NamedPageText {
    std::string_view name;
    std::string text;  // UTF-8
};

// Every text the page shows, with the page's title and language.
std::vector<NamedPageText> namedPageTexts(const TextCatalogue& catalogue);

}  // namespace kukka
