// The one walk over a catalogue's texts: keys, places and widths for translations, and the
// translated catalogues put together from them.
#include "texts/text_keys.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kukka {
namespace {

constexpr int kColumns = 80;         // the 640x480 text screen
constexpr int kPictureColumns = 40;  // the 320x200 screen under the picture
constexpr int kMenuFrameCol = 80;    // the menu's frame runs down the last column
constexpr int kScaleLastCol = 73;    // the result scale's last tick
constexpr int kCircleLastCol = 29;   // the shape screen's figures, inside their lines
constexpr int kRectangleLastCol = 50;

// A new field in the catalogue's types needs its line in walk() below, or no translation
// reaches it: these sizes (of 64-bit builds) change with the fields and point here.
static_assert(sizeof(void*) != 8 || sizeof(TextCatalogue) == 4664, "a new catalogue field: walk its texts");
static_assert(sizeof(void*) != 8 || sizeof(PlacedText) == 32, "a new catalogue field: walk its texts");
// The catalogue reaches its credit lines through a span, so a field added to them would not change
// the catalogue's own size; they need a check of their own.
static_assert(sizeof(void*) != 8 || sizeof(CreditLine) == 48, "a new catalogue field: walk its texts");
static_assert(sizeof(void*) != 8 || sizeof(QuestionText) == 56, "a new catalogue field: walk its texts");

// A field of a catalogue: read through `const TextCatalogue`, written through one whose
// arrays the caller owns (TranslatedCatalogue's copies, never the constant originals).
template <class Cat, class T>
using Field = std::conditional_t<std::is_const_v<Cat>, const T, T>;

// The caller names Cat, which cannot be deduced from the span. For a writable catalogue the const
// is cast away, which holds only once the span points at vectors the catalogue owns: writing
// through a span that still led to the constant original would be undefined behaviour.
template <class Cat, class T>
std::span<Field<Cat, T>> items(std::span<const T> s) {
    if constexpr (std::is_const_v<Cat>)
        return s;
    else
        return {const_cast<T*>(s.data()), s.size()};
}

// Calls nest for lists inside lists: at(at("questions.questions", 0) + ".options", 2) gives
// "questions.questions.0.options.2".
std::string at(std::string_view prefix, std::size_t i) { return std::string(prefix) + "." + std::to_string(i); }

// Both end columns count: from column 5 to column 80 there are 76.
int widthFrom(int col, int lastCol) { return lastCol - col + 1; }

// visit(TextField, text): `text` is the field itself, writable when Cat is.
template <class Cat, class Visit>
void walk(Cat& c, Visit&& visit, EmptyTexts empty = EmptyTexts::Skip) {
    // The order of the calls below is part of the translations' format: TranslatedCatalogue hands
    // out its texts by position, not by key. Moving a line here, or adding one, shifts every later
    // text unless the translations change in step. A text skipped as empty takes no position
    // either, so filling in an empty original also asks for a new translated text.
    const bool skipEmpty = empty == EmptyTexts::Skip;
    // The field describes the text as it stands before the visit; `value` is the catalogue's own
    // member, passed beside it so that a visitor may replace it. Emptiness is tested before the
    // visit, so it is the old text that decides whether the field is visited.
    auto text = [&](std::string key, auto& value, std::string_view where, int width, TextCharset charset) {
        if (skipEmpty && value.empty()) return;
        TextField f;
        f.key = std::move(key);
        f.text = value;
        f.where = where;
        f.width = width;
        f.charset = charset;
        visit(f, value);
    };
    // The same for a text with a place on the screen. The visitor gets the place only as a copy in
    // the field and the text alone by reference, so a translation can change the words but not the
    // row, column or alignment.
    auto placedWidth = [&](std::string key, auto& p, std::string_view where, int width) {
        if (skipEmpty && p.text.empty()) return;
        TextField f;
        f.key = std::move(key);
        f.text = p.text;
        f.where = where;
        f.placed = true;
        f.row = p.row;
        f.col = p.col;
        f.align = p.align;
        f.width = width;
        f.charset = TextCharset::Screen;
        visit(f, p.text);
    };
    // Left texts up to `lastCol`; those centred or put at the right on the whole row.
    auto placed = [&](std::string key, auto& p, std::string_view where, int lastCol = kColumns, int rowWidth = kColumns) {
        // A left text at column 5 gets 76 columns by default. For the other alignments `lastCol`
        // plays no part and `rowWidth` is taken as it is, which is why a text on the 40-column
        // screen passes its limit twice.
        placedWidth(std::move(key), p, where, p.align == Align::Left ? widthFrom(p.col, lastCol) : rowWidth);
    };
    constexpr auto cp = TextCharset::Screen;
    constexpr auto utf8 = TextCharset::Utf8;

    text("languageName", c.languageName, "the language's own name, in lists of languages", 0, utf8);

    auto& menu = c.menu;
    // Column 80 belongs to the frame, so a left line may fill the row up to column 79.
    for (std::size_t i = 0; i < menu.lines.size(); ++i)
        placed(at("menu.lines", i), menu.lines[i], "main menu, inside its frame", kMenuFrameCol - 1);
    placed("menu.hint", menu.hint, "main menu, below its frame");
    // Counted from column 5, a row has 80 - 4 = 76 columns left; that width applies when the
    // notice is not set left.
    placed("menu.notice", menu.notice, "main menu, the maker's notice, from column 5", kColumns, kColumns - 4);
    // A left prompt ends by column 70, which keeps ten columns for the \"? \" and what is typed.
    placed("menu.prompt", menu.prompt, "main menu, the prompt: \"? \" and the typed choice follow", kColumns - 10);

    auto& pic = c.picture;
    text("picture.notFound", pic.notFound, "start-up text screen, from column 1", kColumns, cp);
    text("picture.notBitmap", pic.notBitmap, "start-up text screen, from column 1", kColumns, cp);
    text("picture.not256Colours", pic.not256Colours, "start-up text screen, from column 1", kColumns, cp);
    // Twenty columns are kept free to the right of the labels: with labelCol at 1, a label may be
    // 80 - 20 = 60 wide.
    for (std::size_t i = 0; i < pic.report.size(); ++i) {
        // The numbers line up after the longest label; a number and its unit follow.
        text(at("picture.report", i) + ".label", pic.report[i].label,
             "picture report, a label; the numbers line up after the longest", widthFrom(pic.labelCol, kColumns) - 20, cp);
        text(at("picture.report", i) + ".unit", pic.report[i].unit, "picture report, after the number", 20, cp);
    }
    placed("picture.pressEnter", pic.pressEnter, "picture report, below it");
    placed("picture.waiting", pic.waiting, "40-column picture screen", kPictureColumns, kPictureColumns);
    text("picture.progressDot", pic.progressDot, "40-column picture screen, one a step after the above", 1, cp);
    placed("picture.name", pic.name, "40-column picture screen, below the picture", kPictureColumns, kPictureColumns);

    auto& q = c.questions;
    placed("questions.title", q.title, "question screen, the title: {} the question's number; underlined");
    placed("questions.prompt", q.prompt, "question screen, the prompt: \"? \" and the answer follow", kColumns - 10);
    for (std::size_t i = 0; i < q.questions.size(); ++i) {
        auto& question = q.questions[i];
        placed(at("questions.questions", i) + ".question", question.question, "question screen, the question");
        // The questions are an array inside the catalogue and writable with it, but their options
        // lie behind a span of constant elements, so they go through items() first.
        auto options = items<Cat>(question.options);
        for (std::size_t j = 0; j < options.size(); ++j)
            placed(at(at("questions.questions", i) + ".options", j), options[j], "question screen, an answer");
    }
    // The two labels are written out one by one since each figure has its own right edge: a left
    // label at column 20 gets 10 columns in the circle and 31 in the rectangle.
    placed("questions.figureLabels.0", q.figureLabels[0], "shape question, inside the circle", kCircleLastCol);
    placed("questions.figureLabels.1", q.figureLabels[1], "shape question, inside the rectangle", kRectangleLastCol);

    auto& d = c.definition;
    auto banner = items<Cat>(d.banner);
    for (std::size_t i = 0; i < banner.size(); ++i)
        placed(at("definition.banner", i), banner[i], "definition screen, the word in block letters, a row of them");
    placed("definition.bar", d.bar, "definition screen, the bar under the block letters, as wide as they");
    auto definitions = items<Cat>(d.definitions);
    for (std::size_t i = 0; i < definitions.size(); ++i)
        placed(at("definition.definitions", i), definitions[i], "definition screen, a row of the definitions");

    auto& r = c.result;
    placed("result.title", r.title, "result screen, the title");
    // Three labels on one row over the scale: none runs into the next; the last ends by the scale's end.
    placed("result.scaleLabels.0", r.scaleLabels[0], "result screen, the scale's left label", r.scaleLabels[1].col - 2);
    // The limits come from the next label's column: the left label leaves at least one blank
    // column before the middle one, this one at least three before the right one. While a
    // translation is being filled in, the right label still has the original's column; it is moved
    // only after the walk.
    placed("result.scaleLabels.1", r.scaleLabels[1], "result screen, the scale's middle label", r.scaleLabels[2].col - 4);
    // The width is a fixed 13, columns 61 to 73, and not counted from the label's own column,
    // because that column is worked out from the text's length afterwards.
    placedWidth("result.scaleLabels.2", r.scaleLabels[2],
                "result screen, the scale's right label; moved left to end by the scale's last tick",
                widthFrom(kScaleLastCol - 12, kScaleLastCol));
    for (std::size_t i = 0; i < r.verdicts.size(); ++i) {
        placed(at("result.verdicts", i) + ".first", r.verdicts[i].first, "result screen, the verdict");
        placed(at("result.verdicts", i) + ".second", r.verdicts[i].second, "result screen, the verdict's second row");
    }
    placed("result.findingsHeading", r.findingsHeading, "findings, the heading; underlined");
    // Each finding gives four texts, two rows in each of two versions. They are plain strings with
    // no place of their own, hence text() and the full 80 columns.
    for (std::size_t i = 0; i < r.findings.size(); ++i) {
        auto& finding = r.findings[i];
        const std::string key = at("result.findings", i);
        text(key + ".first.first", finding.first.first, "findings, a row of its own from column 1", kColumns, cp);
        text(key + ".first.second", finding.first.second, "findings, the row after", kColumns, cp);
        text(key + ".other.first", finding.other.first, "findings, a row of its own from column 1", kColumns, cp);
        text(key + ".other.second", finding.other.second, "findings, the row after", kColumns, cp);
    }

    auto info = items<Cat>(c.info.lines);
    for (std::size_t i = 0; i < info.size(); ++i) placed(at("info.lines", i), info[i], "info screen, a row");

    auto& cr = c.credits;
    placed("credits.heading", cr.heading, "credits screen, the heading");
    auto roles = items<Cat>(cr.roles);
    // The role's width stops two columns short of the credit: with roles at column 5 and credits
    // at column 30 it is 23, so the longest role ends at column 27 and columns 28 and 29 stay
    // free.
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // A leader of at least one dot stands between the role and the credit.
        text(at("credits.roles", i) + ".role", roles[i].role, "credits screen, a role; dots lead to the credit",
             cr.creditCol - cr.roleCol - 2, cp);
        text(at("credits.roles", i) + ".credit", roles[i].credit, "credits screen, a credit: names stay as they are",
             widthFrom(cr.creditCol, kColumns), cp);
    }
    placed("credits.greetingsHeading", cr.greetingsHeading, "credits screen, the greetings' heading; underlined");
    placed("credits.greetings", cr.greetings, "credits screen, the greetings");

    for (std::size_t i = 0; i < c.farewell.quotations.size(); ++i)
        placed(at("farewell.quotations", i), c.farewell.quotations[i], "farewell screen, a quotation");

    auto& g = c.graphics;
    constexpr std::string_view read = "said by screen readers and the line mode, not drawn";
    text("graphics.picture", g.picture, read, 0, cp);
    text("graphics.figures", g.figures, read, 0, cp);
    text("graphics.banner", g.banner, read, 0, cp);
    text("graphics.resultBar", g.resultBar, read, 0, cp);

    auto& fe = c.frontends;
    // These are in the screen's code page although they go to a title or a terminal, unlike the
    // page's texts and the messages below, which are UTF-8. A translation has to encode each text
    // by its field's charset.
    text("frontends.terminalTooSmall", fe.terminalTooSmall, "the terminal, when it is too small", 0, cp);
    text("frontends.windowTitle", fe.windowTitle, "the window's title; plain ASCII is safest", 0, cp);
    text("frontends.windowNote", fe.windowNote, "the window's title with a note", 0, cp);
    text("frontends.screenTextCopied", fe.screenTextCopied, "a note in the window's title", 0, cp);
    text("frontends.snapshotSaved", fe.snapshotSaved, "a note in the window's title", 0, cp);
    text("frontends.snapshotFailed", fe.snapshotFailed, "a note in the window's title", 0, cp);
    text("frontends.linesKeyPrompt", fe.linesKeyPrompt, "the line mode, where a key goes on", 0, cp);

    auto& pg = c.page;
    constexpr std::string_view page = "the browser's page";
    text("page.ended", pg.ended, page, 0, utf8);
    text("page.screenTextCopied", pg.screenTextCopied, page, 0, utf8);
    text("page.copyFailed", pg.copyFailed, page, 0, utf8);
    text("page.copyRefused", pg.copyRefused, page, 0, utf8);
    text("page.pasteWithKeys", pg.pasteWithKeys, page, 0, utf8);
    text("page.fullscreenFailed", pg.fullscreenFailed, page, 0, utf8);
    text("page.snapshotSaved", pg.snapshotSaved, page, 0, utf8);
    text("page.snapshotFailed", pg.snapshotFailed, page, 0, utf8);
    text("page.pictureTaken", pg.pictureTaken, page, 0, utf8);
    text("page.pictureUnreadable", pg.pictureUnreadable, page, 0, utf8);
    text("page.screenName", pg.screenName, "the browser's page, the screen's name for screen readers", 0, utf8);
    text("page.typingName", pg.typingName, "the browser's page, the typing field's name for screen readers", 0, utf8);
    // Pointers, so that a visitor writes to the catalogue's own buttons and not to copies in the
    // table; Field keeps them const when the catalogue is.
    const std::array<std::pair<std::string_view, Field<Cat, PageButton>*>, 6> buttons{{
        {"fullscreen", &pg.fullscreen}, {"screenshot", &pg.screenshot}, {"copy", &pg.copy},
        {"paste", &pg.paste}, {"picture", &pg.picture}, {"keypad", &pg.keypad},
    }};
    // Label and tip alternate, button by button, so the table's order is also the order in which
    // the translations give these texts.
    for (const auto& [name, button] : buttons) {
        text("page." + std::string(name) + ".label", button->label, "the browser's page, a button", 0, utf8);
        text("page." + std::string(name) + ".tip", button->tip, "the browser's page, a button's tip", 0, utf8);
    }
    text("page.keypadErase", pg.keypadErase, "the browser's page, the keypad's erase key's name", 0, utf8);
    text("page.keypadEnter", pg.keypadEnter, "the browser's page, the keypad's Enter key", 0, utf8);
    text("page.keypadEnterName", pg.keypadEnterName, "the browser's page, the Enter key's name", 0, utf8);
    text("page.updateReady", pg.updateReady, page, 0, utf8);
    text("page.updateReload", pg.updateReload, "the browser's page, the button after the above", 0, utf8);
    text("page.description", pg.description, "the page's description for search results and links", 0, utf8);
    text("page.languageName", pg.languageName, "the browser's page, the language switch", 0, utf8);
    text("page.languageTip", pg.languageTip, "the browser's page, the language switch's tip", 0, utf8);
    text("page.languageChanged", pg.languageChanged, page, 0, utf8);

    auto& m = c.messages;
    constexpr std::string_view end = "standard error, once the program has ended";
    text("messages.pictureMissing", m.pictureMissing, end, 0, utf8);
    text("messages.pictureUnreadable", m.pictureUnreadable, end, 0, utf8);
    text("messages.pictureRefused", m.pictureRefused, end, 0, utf8);
    text("messages.convertHint", m.convertHint, end, 0, utf8);
    text("messages.sampleHint", m.sampleHint, end, 0, utf8);
    text("messages.terminalWorks", m.terminalWorks, end, 0, utf8);
    text("messages.windowNotInstalled", m.windowNotInstalled, end, 0, utf8);
    text("messages.linesWork", m.linesWork, end, 0, utf8);

    auto& cl = c.commandLine;
    constexpr std::string_view command = "the command line's output";
    // The width holds for each line of this text, not for its whole length, so a check against it
    // has to split the text at its line ends first.
    text("commandLine.usage", cl.usage, "--help, each line inside 80 columns", kColumns, utf8);
    text("commandLine.languagesHeading", cl.languagesHeading, "--help, after the above", kColumns, utf8);
    text("commandLine.languageLine", cl.languageLine, "--help: a language's code, then its own name", 0, utf8);
    text("commandLine.sampleHelp", cl.sampleHelp, command, 0, utf8);
    text("commandLine.unknownOption", cl.unknownOption, command, 0, utf8);
    text("commandLine.needsFile", cl.needsFile, command, 0, utf8);
    text("commandLine.needsLanguage", cl.needsLanguage, command, 0, utf8);
    text("commandLine.unknownLanguage", cl.unknownLanguage, command, 0, utf8);
    text("commandLine.cannotStart", cl.cannotStart, command, 0, utf8);
    text("commandLine.cannotWrite", cl.cannotWrite, command, 0, utf8);
    text("commandLine.writeFailed", cl.writeFailed, command, 0, utf8);
    constexpr std::string_view start = "the command line's output: why a frontend could not start";
    text("commandLine.noWindow", cl.noWindow, start, 0, utf8);
    text("commandLine.noDisplay", cl.noDisplay, start, 0, utf8);
    text("commandLine.displayVariable", cl.displayVariable,
         "the command line's output: after the above, a display variable's name, then its value", 0, utf8);
    text("commandLine.nothingToDrawWith", cl.nothingToDrawWith, start, 0, utf8);
    text("commandLine.noOwnFolder", cl.noOwnFolder, start, 0, utf8);
    text("commandLine.windowNotLoaded", cl.windowNotLoaded, start, 0, utf8);
    text("commandLine.windowNoEntry", cl.windowNoEntry, start, 0, utf8);
    text("commandLine.terminalDumb", cl.terminalDumb, start, 0, utf8);
    text("commandLine.terminalInUse", cl.terminalInUse, start, 0, utf8);
    text("commandLine.notATerminal", cl.notATerminal, start, 0, utf8);
    text("commandLine.terminalUnreadable", cl.terminalUnreadable, start, 0, utf8);
    text("commandLine.terminalNotRaw", cl.terminalNotRaw, start, 0, utf8);
    text("commandLine.noPipe", cl.noPipe, start, 0, utf8);
    // The fields keep a view of this description or of a literal like it; the characters are
    // static, so the view outlives the walk.
    constexpr std::string_view module = "the command line's output: why the window's module file is refused";
    text("commandLine.moduleTooShort", cl.moduleTooShort, module, 0, utf8);
    text("commandLine.moduleNotElf", cl.moduleNotElf, module, 0, utf8);
    text("commandLine.moduleForeign", cl.moduleForeign, module, 0, utf8);
    text("commandLine.moduleNotShared", cl.moduleNotShared, module, 0, utf8);
    text("commandLine.moduleCutShort", cl.moduleCutShort, module, 0, utf8);
    text("commandLine.moduleHeadersUnreadable", cl.moduleHeadersUnreadable, module, 0, utf8);
    text("commandLine.moduleNotExamined", cl.moduleNotExamined, module, 0, utf8);
    text("commandLine.moduleNotRegular", cl.moduleNotRegular, module, 0, utf8);
}

}  // namespace

// Walks the catalogue as const, so nothing can be written, and drops the writable text walk()
// offers. The field is a local of the walk: a visitor that wants to keep it must copy it.
void forEachText(const TextCatalogue& catalogue, const std::function<void(const TextField&)>& visit,
                 EmptyTexts empty) {
    walk(catalogue, [&](const TextField& field, const std::string_view&) { visit(field); }, empty);
}

// The numbers start right after the longest label: with labels at column 1 and the longest 20
// characters, at column 21. No gap is added, so a blank before the number has to be part of the
// label. A character of the screen's code page is one byte, which makes size() a count of columns.
int reportNumberColumn(const PictureTexts& picture) {
    std::size_t longest = 0;
    for (const ReportLine& line : picture.report) longest = std::max(longest, line.label.size());
    return picture.labelCol + static_cast<int>(longest);
}

// The label moves only to the left, and only when it would pass the scale's last tick. From an
// original column of 64, a length of 8 could start at 66 and stays at 64, while a length of 13 has
// to start at 73 - 13 + 1 = 61.
int lastScaleLabelColumn(const PlacedText& originalPlace, std::size_t length) {
    return std::min(originalPlace.col, kScaleLastCol - static_cast<int>(length) + 1);
}

// Owns the arrays that the catalogue's spans point into, so the catalogue is valid only together
// with these vectors, and none of them may grow or shrink once its span is set. Being on the heap,
// it keeps its address if the pointer to it is handed on.
struct TranslatedCatalogue::Storage {
    TextCatalogue catalogue;
    // One vector for each question; the count follows the catalogue's type, so a further question
    // needs no change here.
    std::array<std::vector<PlacedText>, std::tuple_size_v<decltype(QuestionTexts::questions)>> options;
    std::vector<PlacedText> banner, definitions, info;
    std::vector<CreditLine> roles;
};

// Works in a fixed order: copy the original, give the copy its own arrays, replace the texts, then
// work out the columns that depend on their lengths. The texts are kept as views, so the
// characters behind `texts` must live as long as the catalogue, though the span itself need not.
TranslatedCatalogue::TranslatedCatalogue(const TextCatalogue& original, std::string_view code,
                                         std::span<const std::string_view> texts)
    : storage_(std::make_unique<Storage>()) {
    Storage& s = *storage_;
    // This copies the spans, not what they point at: until own() has run, the copy still shares
    // the original's arrays.
    s.catalogue = original;
    TextCatalogue& c = s.catalogue;
    c.language = code;
    // Own copies of the arrays, so that their texts can be replaced.
    auto own = [](auto& copy, auto& span) {
        // The elements are read through the old span, so the copy has to be filled before the span
        // is turned to it.
        copy.assign(span.begin(), span.end());
        span = copy;
    };
    // Every list that walk() opens with items() must be taken over here before the walk: the
    // options, the banner, the definitions, the info lines and the roles. A new one left out would
    // have its translations written into the original's constant array.
    for (std::size_t i = 0; i < s.options.size(); ++i) own(s.options[i], c.questions.questions[i].options);
    own(s.banner, c.definition.banner);
    own(s.definitions, c.definition.definitions);
    own(s.info, c.info.lines);
    own(s.roles, c.credits.roles);

    std::size_t next = 0;
    // This walk skips the original's empty texts, so `texts` holds entries only for the others. An
    // empty entry still counts as one and leaves the text empty.
    walk(c, [&](const TextField& field, std::string_view& text) {
        // Tested before the read, so a list that is too short never runs past its end; the message
        // names the first field left without a text. With 3 texts to fill and 2 given, the third
        // visit throws.
        if (next == texts.size()) throw std::logic_error("translation without " + field.key);
        text = texts[next++];
    });
    // A surplus means the list and the walk no longer match, so some texts may already have landed
    // in the wrong fields; the catalogue is refused as a whole. Equal counts do not prove the
    // order right.
    if (next != texts.size()) throw std::logic_error("translation with more texts than the catalogue");

    // The column copied from the original suits the original's labels; it can be worked out again
    // only now that the translated ones are in.
    c.picture.numberCol = reportNumberColumn(c.picture);
    PlacedText& last = c.result.scaleLabels.back();
    // Starts from the original's column but takes the translated text's length, so it too has to
    // follow the walk.
    last.col = lastScaleLabelColumn(original.result.scaleLabels.back(), last.text.size());
}

// Defined here because unique_ptr needs the complete Storage to delete it, and that type is
// complete only in this file.
TranslatedCatalogue::~TranslatedCatalogue() = default;

// The reference stays good only while this object's storage lives; languages() keeps its
// translated catalogues in a static for that reason.
const TextCatalogue& TranslatedCatalogue::catalogue() const { return storage_->catalogue; }

}  // namespace kukka
