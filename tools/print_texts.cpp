// Prints a language's text catalogue as JSON in UTF-8, keyed by the catalogue's field names, for the
// tests and benchmarks that see only a terminal or a window: print_texts [--language CODE], the
// original's without one.
// The texts come from the catalogue's one walk (texts/text_keys): a key "a.b.2.c" is the member c of
// the third item of a.b. A placed text is {"text", "row", "shown"}: "shown" is its row as printed from
// column 1 on 80 columns. Beside the texts: the language's code, the report's columns, each question's
// prompt row, and each credit's row and line as shown.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "texts/json_string.hpp"
#include "texts/text_keys.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace {

using namespace kukka;

constexpr int kColumns = 80;

std::string screenText(std::string_view cp437) { return jsonString(cp437ToUtf8(cp437)); }

// A JSON value whose members keep the order they were added in; one whose members are all
// numbered is an array.
struct Node {
    std::string name;
    std::string value;  // a leaf's JSON; empty for an object or array
    std::vector<Node> members;

    Node& at(std::string_view path) {
        Node* node = this;
        while (!path.empty()) {
            const std::size_t dot = path.find('.');
            const std::string_view part = path.substr(0, dot);
            path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
            Node* next = nullptr;
            for (Node& m : node->members)
                if (m.name == part) next = &m;
            if (next == nullptr) next = &node->members.emplace_back(Node{std::string(part), {}, {}});
            node = next;
        }
        return *node;
    }
    void set(std::string_view path, std::string json) { at(path).value = std::move(json); }

    bool isArray() const {
        if (members.empty()) return false;
        for (const Node& m : members)
            if (m.name.find_first_not_of("0123456789") != std::string::npos) return false;
        return true;
    }
    void write(std::string& out) const {
        if (!value.empty()) {
            out += value;
            return;
        }
        const bool array = isArray();
        out += array ? '[' : '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) out += ',';
            if (!array) out += jsonString(members[i].name) + ':';
            members[i].write(out);
        }
        out += array ? ']' : '}';
    }
};

std::string placedJson(const TextField& f) {
    const PlacedText place{f.text, f.row, f.col, f.align};
    return "{\"text\":" + screenText(f.text) + ",\"row\":" + std::to_string(f.row) +
           ",\"shown\":" + screenText(shownFrom(1, place, kColumns)) + '}';
}

Node print(const TextCatalogue& t) {
    Node root;
    root.set("language", jsonString(t.language));
    forEachText(t, [&](const TextField& f) {
        if (f.placed)
            root.set(f.key, placedJson(f));
        else
            root.set(f.key, f.charset == TextCharset::Utf8 ? jsonString(f.text) : screenText(f.text));
    }, EmptyTexts::Visit);
    root.set("picture.labelCol", std::to_string(t.picture.labelCol));
    root.set("picture.numberCol", std::to_string(t.picture.numberCol));
    for (std::size_t i = 0; i < t.questions.questions.size(); ++i)
        root.set("questions.questions." + std::to_string(i) + ".promptRow",
                 std::to_string(t.questions.questions[i].promptRow));
    for (std::size_t i = 0; i < t.credits.roles.size(); ++i) {
        const CreditLine& line = t.credits.roles[i];
        const std::string key = "credits.roles." + std::to_string(i);
        root.set(key + ".row", std::to_string(line.row));
        root.set(key + ".shown", screenText(creditLine(t.credits, line)));
    }
    return root;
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
    std::string json;
    print(*catalogue).write(json);
    std::printf("%s\n", json.c_str());
    return 0;
}
