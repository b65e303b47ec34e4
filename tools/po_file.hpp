// A catalogue's texts as a gettext PO file: the template, or a translation's file.
#pragma once

#include <string>

#include "texts/texts.hpp"

namespace kukka {

// Each text of `original` keyed by msgctxt, its place and width in a comment; msgstr
// from `translation`, or empty for the template.
std::string poFile(const TextCatalogue& original, const TextCatalogue* translation);

}  // namespace kukka
