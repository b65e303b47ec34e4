// Turns a typed line into a value the way the line input reads it.
#include "console/line_parse.hpp"

#include <charconv>
#include <cmath>

namespace kukka {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

NumberEntry overflow() { return {NumberEntry::Status::Overflow, 0}; }
NumberEntry redo() { return {NumberEntry::Status::Redo, 0}; }

// &H and &O (a bare & is octal too): a 16-bit pattern, so &HFFFF is -1.
NumberEntry parseRadix(std::string_view s, std::size_t i) {
    int base = 8;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) { base = 16; ++i; }
    else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) { ++i; }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    bool tooBig = false;
    for (; i < s.size(); ++i, ++digits) {
        char c = s[i];
        int d = isDigit(c) ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (d >= base) break;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
        if (value > 0xFFFF) tooBig = true, value = 0x10000;
    }
    if (digits == 0) return redo();
    if (skipBlanks(s, i) != s.size()) return redo();
    if (tooBig) return overflow();
    return {NumberEntry::Status::Ok, static_cast<std::int16_t>(static_cast<std::uint16_t>(value))};
}

}  // namespace

NumberEntry parseNumberEntry(std::string_view s) {
    std::size_t i = skipBlanks(s, 0);
    if (i == s.size()) return {NumberEntry::Status::Ok, 0};
    if (s[i] == '&') return parseRadix(s, i + 1);

    // Normalise into "[-]digits.digitsEexp" for from_chars.
    std::string normal;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') normal += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) { normal += s[i++]; ++mantissaDigits; }
    if (i < s.size() && s[i] == '.') {
        normal += s[i++];
        while (i < s.size() && isDigit(s[i])) { normal += s[i++]; ++mantissaDigits; }
    }
    if (mantissaDigits == 0) return redo();
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) { exponent += s[j++]; ++expDigits; }
        if (expDigits == 0) return redo();
        normal += exponent;
        i = j;
    }
    if (skipBlanks(s, i) != s.size()) return redo();

    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to 0; too large overflows.
        bool tiny = normal.find("e-") != std::string::npos;
        if (!tiny) return overflow();
        value = 0;
    } else if (ec != std::errc() || end != normal.data() + normal.size()) {
        return redo();
    }
    double rounded = std::nearbyint(value);  // default rounding: halves to even
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return overflow();
    return {NumberEntry::Status::Ok, static_cast<std::int16_t>(rounded)};
}

std::optional<std::string> parseTextEntry(std::string_view s) {
    std::size_t i = skipBlanks(s, 0);
    if (i < s.size() && s[i] == '"') {
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) return std::string(s.substr(i + 1));
        if (skipBlanks(s, close + 1) != s.size()) return std::nullopt;
        return std::string(s.substr(i + 1, close - i - 1));
    }
    std::string_view rest = s.substr(i);
    if (rest.find(',') != std::string_view::npos) return std::nullopt;
    std::size_t last = rest.find_last_not_of(' ');
    if (last == std::string_view::npos) return std::string();
    return std::string(rest.substr(0, last + 1));
}

}  // namespace kukka
