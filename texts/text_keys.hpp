// Every text of a catalogue under a key of its own, with its place and the width it may take:
// what translations are written against, and how a translated catalogue is put together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "texts/texts.hpp"

namespace kukka {

enum class TextCharset : std::uint8_t {
    Screen,  // code page 437: drawn by the console's fonts
    Utf8,    // shown by a browser, a terminal's line or a window's title bar
};

struct TextField {
    std::string key;  // "menu.lines.0", "questions.questions.3.options.1", "page.fullscreen.tip"
    std::string_view text;
    std::string_view where;  // the screen or output it belongs to, in words for a translator
    bool placed = false;     // row, col and align say where it stands
    int row = 0;
    int col = 1;
    Align align = Align::Left;
    int width = 0;  // the columns it may take (each line of it); 0: no limit
    TextCharset charset = TextCharset::Screen;
};

// Empty texts are places the catalogue leaves blank (a verdict's second row): translations skip them.
enum class EmptyTexts : std::uint8_t { Skip, Visit };

// Each text of the catalogue, always in the same order; the empty ones too with EmptyTexts::Visit.
void forEachText(const TextCatalogue& catalogue, const std::function<void(const TextField&)>& visit,
                 EmptyTexts empty = EmptyTexts::Skip);

// The places that follow the texts, as every language computes them.
int reportNumberColumn(const PictureTexts& picture);
int lastScaleLabelColumn(const PlacedText& originalPlace, std::size_t length);

// A catalogue with the original's places and structure and other texts: `texts` in
// forEachText's order. The texts must outlive it.
class TranslatedCatalogue {
public:
    TranslatedCatalogue(const TextCatalogue& original, std::string_view code, std::span<const std::string_view> texts);
    ~TranslatedCatalogue();
    TranslatedCatalogue(const TranslatedCatalogue&) = delete;
    TranslatedCatalogue& operator=(const TranslatedCatalogue&) = delete;

    const TextCatalogue& catalogue() const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

}  // namespace kukka
