// Run-time code page 437 conversions for frontends and tests.
#include "console/cp437.hpp"

#include <stdexcept>

namespace kukka {

// Converts whole strings between code page 437 and UTF-8, one character at a time. cp437ToUtf8
// finds each byte's code point in kCp437ToUnicode and has appendUtf8 encode it; utf8ToCp437 goes
// back through unicodeToCp437, which refuses the symbols shown by bytes 0x01 to 0x1F and 0x7F, so
// those do not survive a round trip.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (char c : cp437) {
        auto b = static_cast<unsigned char>(c);
        appendUtf8(out, b == 0 ? U' ' : kCp437ToUnicode[b]);
    }
    return out;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // decodeUtf8 moves i on itself. Malformed input comes back as U+FFFF, which has no byte,
        // so it throws below as well.
        char32_t cp = detail::decodeUtf8(utf8, i);
        auto b = unicodeToCp437(cp);
        if (!b) throw std::invalid_argument("character outside code page 437 in: " + std::string(utf8));
        out += static_cast<char>(*b);
    }
    return out;
}

}  // namespace kukka
