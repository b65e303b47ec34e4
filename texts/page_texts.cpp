// The browser page's texts by name: the page fills its elements and notes from these.
#include "texts/page_texts.hpp"

#include "console/cp437.hpp"

namespace kukka {

// The single texts come first, then a label and a tip for each button. Names are views of string
// literals and need no owner; texts are copies, so the result does not depend on the catalogue
// afterwards. Only the window's title is converted, as the catalogue keeps it in the screen's code
// page while the page's own texts are already UTF-8.
std::vector<NamedPageText> namedPageTexts(const TextCatalogue& catalogue) {
    const PageTexts& t = catalogue.page;
    std::vector<NamedPageText> named{
        {"language", std::string(catalogue.language)},
        {"title", cp437ToUtf8(catalogue.frontends.windowTitle)},
        {"ended", std::string(t.ended)},
        {"screenTextCopied", std::string(t.screenTextCopied)},
        {"copyFailed", std::string(t.copyFailed)},
        {"copyRefused", std::string(t.copyRefused)},
        {"pasteWithKeys", std::string(t.pasteWithKeys)},
        {"fullscreenFailed", std::string(t.fullscreenFailed)},
        {"snapshotSaved", std::string(t.snapshotSaved)},
        {"snapshotFailed", std::string(t.snapshotFailed)},
        {"pictureTaken", std::string(t.pictureTaken)},
        {"pictureUnreadable", std::string(t.pictureUnreadable)},
        {"screenName", std::string(t.screenName)},
        {"typingName", std::string(t.typingName)},
        {"keypadErase", std::string(t.keypadErase)},
        {"keypadEnter", std::string(t.keypadEnter)},
        {"keypadEnterName", std::string(t.keypadEnterName)},
        {"updateReady", std::string(t.updateReady)},
        {"updateReload", std::string(t.updateReload)},
        {"description", std::string(t.description)},
        {"languageName", std::string(t.languageName)},
        {"languageTip", std::string(t.languageTip)},
        {"languageChanged", std::string(t.languageChanged)},
    };
    // The rows refer to the catalogue's buttons and copy nothing; the table is gone when the
    // function returns.
    const struct {
        std::string_view label, tip;
        const PageButton& button;
    } buttons[] = {
        {"fullscreen.label", "fullscreen.tip", t.fullscreen}, {"screenshot.label", "screenshot.tip", t.screenshot},
        {"copy.label", "copy.tip", t.copy},                   {"paste.label", "paste.tip", t.paste},
        {"picture.label", "picture.tip", t.picture},          {"keypad.label", "keypad.tip", t.keypad},
    };
    // Here b.label is the name the page looks up and b.button.label the text shown: the first row
    // adds "fullscreen.label", then "fullscreen.tip".
    for (const auto& b : buttons) {
        named.push_back({b.label, std::string(b.button.label)});
        named.push_back({b.tip, std::string(b.button.tip)});
    }
    return named;
}

}  // namespace kukka
