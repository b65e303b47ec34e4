// The translations the build compiled from texts/po: each language's texts in the order of forEachText.
#pragma once

#include <span>
#include <string_view>

namespace kukka {

struct Translation {
    std::string_view code;  // as "en"
    std::span<const std::string_view> keys;
    std::span<const std::string_view> texts;
};

// In the order of texts/po/LINGUAS.
std::span<const Translation> translations();

}  // namespace kukka
