// Writes the page's texts of every catalogue as one JSON object by language code, for
// the page to show its words in the chosen language before the program has loaded.
#include <cstdio>
#include <string>
#include <string_view>

#include "texts/page_texts.hpp"
#include "texts/texts.hpp"

namespace {

// A JSON string that may stand inside a <script> element as it is.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

int main() {
    std::string out = "{";
    for (const kukka::TextCatalogue* catalogue : kukka::catalogues()) {
        if (out.size() > 1) out += ',';
        out += quoted(catalogue->language) + ":{";
        bool first = true;
        for (const kukka::NamedPageText& t : kukka::namedPageTexts(*catalogue)) {
            if (!first) out += ',';
            first = false;
            out += quoted(t.name) + ':' + quoted(t.text);
        }
        out += '}';
    }
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
