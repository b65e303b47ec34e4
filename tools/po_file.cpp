// Writes the PO entries in the order and with the keys of forEachText.
#include "tools/po_file.hpp"

#include <map>
#include <string_view>

#include "console/cp437.hpp"
#include "texts/text_keys.hpp"

namespace kukka {
namespace {

// Brings a field to the UTF-8 that the header's charset line declares: only Screen fields are
// converted, the others are copied unchanged.
std::string utf8(const TextField& field, std::string_view text) {
    return field.charset == TextCharset::Screen ? cp437ToUtf8(text) : std::string(text);
}

// A PO string, broken after each newline as gettext's tools write them.
std::string quoted(std::string_view keyword, const std::string& text) {
    std::string out(keyword);
    out += ' ';
    // Only a newline with text after it splits the string: "a\n" stays on the keyword's line,
    // while "a\nb" starts with an empty "" and then gives "a\n" and "b" a line each.
    const bool lines = text.find('\n') != std::string::npos && text.find('\n') + 1 < text.size();
    if (lines) out += "\"\"\n";
    out += '"';
    // Going byte by byte is enough, since every byte of a multi-byte UTF-8 character is above 127
    // and can't match a character escaped here.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
            if (i + 1 < text.size()) out += "\"\n\"";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    out += "\"\n";
    return out;
}

// The result must stay free of newlines, because poFile puts "#. " in front of it only once.
std::string placeComment(const TextField& f) {
    std::string s;
    if (f.placed) {
        s += f.row == 0 ? "the row below the one before" : "row " + std::to_string(f.row);
        switch (f.align) {
        case Align::Left: s += ", from column " + std::to_string(f.col); break;
        case Align::Right: s += ", ending in the last column"; break;
        case Align::Centre: s += ", centred"; break;
        }
        s += "; ";
    }
    s += f.width > 0 ? "at most " + std::to_string(f.width) + " columns" : "no width limit";
    s += f.charset == TextCharset::Screen ? "; code page 437" : "; UTF-8";
    return s;
}

}  // namespace

// The translation is indexed by key first, then the walk over the original decides which entries
// appear and in what order. A key found only in the translation is dropped.
std::string poFile(const TextCatalogue& original, const TextCatalogue* translation) {
    std::map<std::string, std::string> translated;
    if (translation)
        forEachText(*translation, [&](const TextField& f) { translated[f.key] = utf8(f, f.text); });
    std::string out;
    out += translation ? "# Kukkaviisari's texts in the language " + std::string(translation->language) + ".\n"
                       : std::string("# Kukkaviisari's texts: the template for a translation (README: Languages).\n");
    // The entry with the empty msgid is gettext's header, so it has to come before the texts. Its
    // lines are already escaped and bypass quoted().
    out += "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: kukkaviisari\\n\"\n"
           "\"Report-Msgid-Bugs-To: \\n\"\n"
           "\"PO-Revision-Date: 2026-12-25 00:00+0000\\n\"\n"
           "\"Last-Translator: Kukkaviisari <kukkaviisari@invalid>\\n\"\n"
           "\"Language-Team: Kukkaviisari <kukkaviisari@invalid>\\n\"\n";
    out += "\"Language: " + std::string(translation ? translation->language : "") + "\\n\"\n";
    out += "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    forEachText(original, [&](const TextField& f) {
        out += "\n#. " + std::string(f.where) + "\n";
        out += "#. " + placeComment(f) + "\n";
        // The key as context keeps entries apart when two fields hold the same text.
        out += quoted("msgctxt", f.key);
        out += quoted("msgid", utf8(f, f.text));
        // A null translation leaves the map empty, so each msgstr comes out as "".
        auto it = translated.find(f.key);
        out += quoted("msgstr", it == translated.end() ? std::string() : it->second);
    });
    return out;
}

}  // namespace kukka
