// Prints a language's text catalogue as JSON in UTF-8, keyed by the catalogue's field names, for the
// tests and benchmarks that see only a terminal or a window: print_texts [--language CODE], the
// original's without one.
// A placed text is {"text", "row", "shown"}: "shown" is its row as printed from column 1 on 80 columns.
#include <cstdio>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace {

using namespace kukka;

constexpr int kColumns = 80;

class Json {
public:
    void key(std::string_view name) {
        comma();
        string(name);
        out_ += ':';
        fresh_ = true;
    }
    void open(char bracket) {
        comma();
        out_ += bracket;
        fresh_ = true;
    }
    void close(char bracket) {
        out_ += bracket;
        fresh_ = false;
    }
    void utf8(std::string_view s) {
        comma();
        string(s);
    }
    void cp437(std::string_view s) { utf8(cp437ToUtf8(s)); }
    void number(int n) {
        comma();
        out_ += std::to_string(n);
    }
    const std::string& text() const { return out_; }

private:
    void comma() {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }
    void string(std::string_view s) {
        out_ += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool fresh_ = true;
};

void placed(Json& j, const PlacedText& p) {
    j.open('{');
    j.key("text");
    j.cp437(p.text);
    j.key("row");
    j.number(p.row);
    j.key("shown");
    j.cp437(shownFrom(1, p, kColumns));
    j.close('}');
}

template <typename List>
void placedList(Json& j, std::string_view name, const List& list) {
    j.key(name);
    j.open('[');
    for (const PlacedText& p : list) placed(j, p);
    j.close(']');
}

void field(Json& j, std::string_view name, std::string_view cp437Text) {
    j.key(name);
    j.cp437(cp437Text);
}

void utf8Field(Json& j, std::string_view name, std::string_view text) {
    j.key(name);
    j.utf8(text);
}

void button(Json& j, std::string_view name, const PageButton& b) {
    j.key(name);
    j.open('{');
    utf8Field(j, "label", b.label);
    utf8Field(j, "tip", b.tip);
    j.close('}');
}

void print(Json& j, const TextCatalogue& t) {
    j.open('{');
    utf8Field(j, "language", t.language);

    j.key("menu");
    j.open('{');
    placedList(j, "lines", t.menu.lines);
    j.key("hint");
    placed(j, t.menu.hint);
    j.key("notice");
    placed(j, t.menu.notice);
    j.key("prompt");
    placed(j, t.menu.prompt);
    j.close('}');

    j.key("picture");
    j.open('{');
    field(j, "notFound", t.picture.notFound);
    field(j, "notBitmap", t.picture.notBitmap);
    field(j, "not256Colours", t.picture.not256Colours);
    j.key("labelCol");
    j.number(t.picture.labelCol);
    j.key("numberCol");
    j.number(t.picture.numberCol);
    j.key("report");
    j.open('[');
    for (const ReportLine& line : t.picture.report) {
        j.open('{');
        field(j, "label", line.label);
        field(j, "unit", line.unit);
        j.close('}');
    }
    j.close(']');
    j.key("pressEnter");
    placed(j, t.picture.pressEnter);
    j.key("waiting");
    placed(j, t.picture.waiting);
    j.key("name");
    placed(j, t.picture.name);
    j.close('}');

    j.key("questions");
    j.open('{');
    j.key("title");
    placed(j, t.questions.title);
    j.key("prompt");
    placed(j, t.questions.prompt);
    j.key("questions");
    j.open('[');
    for (const QuestionText& q : t.questions.questions) {
        j.open('{');
        j.key("question");
        placed(j, q.question);
        placedList(j, "options", q.options);
        j.key("promptRow");
        j.number(q.promptRow);
        j.close('}');
    }
    j.close(']');
    placedList(j, "figureLabels", t.questions.figureLabels);
    j.close('}');

    j.key("definition");
    j.open('{');
    placedList(j, "banner", t.definition.banner);
    j.key("bar");
    placed(j, t.definition.bar);
    placedList(j, "definitions", t.definition.definitions);
    j.close('}');

    j.key("result");
    j.open('{');
    j.key("title");
    placed(j, t.result.title);
    placedList(j, "scaleLabels", t.result.scaleLabels);
    j.key("verdicts");
    j.open('[');
    for (const VerdictText& v : t.result.verdicts) {
        j.open('{');
        j.key("first");
        placed(j, v.first);
        j.key("second");
        placed(j, v.second);
        j.close('}');
    }
    j.close(']');
    j.key("findingsHeading");
    placed(j, t.result.findingsHeading);
    j.key("findings");
    j.open('[');
    for (const FindingTexts& f : t.result.findings) {
        j.open('{');
        for (const auto& [name, text] : {std::pair{"first", &f.first}, std::pair{"other", &f.other}}) {
            j.key(name);
            j.open('{');
            field(j, "first", text->first);
            field(j, "second", text->second);
            j.close('}');
        }
        j.close('}');
    }
    j.close(']');
    j.close('}');

    j.key("info");
    j.open('{');
    placedList(j, "lines", t.info.lines);
    j.close('}');

    j.key("credits");
    j.open('{');
    j.key("heading");
    placed(j, t.credits.heading);
    j.key("roles");
    j.open('[');
    for (const CreditLine& line : t.credits.roles) {
        j.open('{');
        j.key("row");
        j.number(line.row);
        field(j, "shown", creditLine(t.credits, line));
        j.close('}');
    }
    j.close(']');
    j.key("greetingsHeading");
    placed(j, t.credits.greetingsHeading);
    j.key("greetings");
    placed(j, t.credits.greetings);
    j.close('}');

    j.key("farewell");
    j.open('{');
    placedList(j, "quotations", t.farewell.quotations);
    j.close('}');

    j.key("graphics");
    j.open('{');
    field(j, "picture", t.graphics.picture);
    field(j, "figures", t.graphics.figures);
    field(j, "banner", t.graphics.banner);
    field(j, "resultBar", t.graphics.resultBar);
    j.close('}');

    j.key("frontends");
    j.open('{');
    field(j, "terminalTooSmall", t.frontends.terminalTooSmall);
    field(j, "windowTitle", t.frontends.windowTitle);
    field(j, "windowNote", t.frontends.windowNote);
    field(j, "screenTextCopied", t.frontends.screenTextCopied);
    field(j, "snapshotSaved", t.frontends.snapshotSaved);
    field(j, "snapshotFailed", t.frontends.snapshotFailed);
    j.close('}');

    j.key("page");
    j.open('{');
    const PageTexts& p = t.page;
    for (const auto& [name, text] :
         {std::pair{"ended", p.ended}, {"screenTextCopied", p.screenTextCopied}, {"copyFailed", p.copyFailed},
          {"copyRefused", p.copyRefused}, {"pasteWithKeys", p.pasteWithKeys},
          {"fullscreenFailed", p.fullscreenFailed}, {"snapshotSaved", p.snapshotSaved},
          {"snapshotFailed", p.snapshotFailed}, {"pictureTaken", p.pictureTaken},
          {"pictureUnreadable", p.pictureUnreadable}, {"screenName", p.screenName},
          {"keypadErase", p.keypadErase}, {"keypadEnter", p.keypadEnter}, {"keypadEnterName", p.keypadEnterName},
          {"updateReady", p.updateReady}, {"updateReload", p.updateReload}})
        utf8Field(j, name, text);
    button(j, "fullscreen", p.fullscreen);
    button(j, "screenshot", p.screenshot);
    button(j, "copy", p.copy);
    button(j, "paste", p.paste);
    button(j, "picture", p.picture);
    button(j, "keypad", p.keypad);
    j.close('}');

    j.key("messages");
    j.open('{');
    utf8Field(j, "pictureMissing", t.messages.pictureMissing);
    utf8Field(j, "pictureUnreadable", t.messages.pictureUnreadable);
    utf8Field(j, "pictureRefused", t.messages.pictureRefused);
    utf8Field(j, "sampleHint", t.messages.sampleHint);
    utf8Field(j, "terminalWorks", t.messages.terminalWorks);
    utf8Field(j, "windowNotInstalled", t.messages.windowNotInstalled);
    j.close('}');
    j.close('}');
}

}  // namespace

int main(int argc, char** argv) {
    const TextCatalogue* catalogue = &originalCatalogue();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--language" && i + 1 < argc) {
            catalogue = catalogueFor(argv[++i]);
            if (catalogue == nullptr) {
                std::fprintf(stderr, "print_texts: no catalogue in language %s\n", argv[i]);
                return 1;
            }
        } else {
            std::fprintf(stderr, "usage: print_texts [--language CODE]\n");
            return 2;
        }
    }
    Json j;
    print(j, *catalogue);
    std::printf("%s\n", j.text().c_str());
    return 0;
}
