// Writes the page's texts of every catalogue as one JSON object by language code, for
// the page to show its words in the chosen language before the program has loaded.
#include <cstdio>
#include <string>
#include <string_view>

#include "texts/json_string.hpp"
#include "texts/page_texts.hpp"
#include "texts/texts.hpp"

namespace {

// Stands inside the page's <script> element as it is.
std::string quoted(std::string_view text) { return kukka::jsonString(text, kukka::JsonPlace::ScriptElement); }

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
