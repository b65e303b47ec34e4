/*
 * Builds the quoted string byte by byte, copying whatever needs no escape, so UTF-8 sequences pass
 * whole.
 */
#include "texts/json_string.hpp"

#include <cstdio>

namespace kukka {

std::string jsonString(std::string_view utf8, JsonPlace place) {
    const bool inScript = place == JsonPlace::ScriptElement;
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || (inScript && (c == '<' || c == '>' || c == '&'))) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace kukka
