// Turns a typed line into a value the way the line input reads it.
#include "console/line_parse.hpp"

#include <algorithm>

namespace kukka {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

NumberEntry overflow() { return {NumberEntry::Status::Overflow, 0}; }
NumberEntry redo() { return {NumberEntry::Status::Redo, 0}; }

constexpr long long kExponentCap = 100000;

// The decimal 0.digits x 10^intDigits rounded to a whole number, halves to even,
// exactly: decimal digits need no floating point, which not every library parses.
NumberEntry roundDecimal(const std::string& digits, long long intDigits, bool negative) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {NumberEntry::Status::Ok, 0};
    const long long wholeDigits = intDigits - static_cast<long long>(first);  // of the significant part
    if (wholeDigits > 5) return overflow();  // 100000 or more
    long whole = 0;
    std::size_t k = first;
    for (long long n = 0; n < wholeDigits; ++n, ++k)
        whole = whole * 10 + (k < digits.size() ? digits[k] - '0' : 0);
    // What follows the whole part: below, at or above one half.
    if (wholeDigits < 0) k = digits.size();  // under 0.1: rounds to 0
    if (k < digits.size()) {
        const char lead = digits[k];
        const bool restZero = digits.find_first_not_of('0', k + 1) == std::string::npos;
        if (lead > '5' || (lead == '5' && (!restZero || whole % 2 == 1))) ++whole;
    }
    if (negative) whole = -whole;
    if (whole < -32768 || whole > 32767) return overflow();
    return {NumberEntry::Status::Ok, static_cast<std::int16_t>(whole)};
}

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

    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string digits;  // the mantissa's digits, without the point
    long long pointAt = 0;  // how many of them stand before the point
    while (i < s.size() && isDigit(s[i])) { digits += s[i++]; ++pointAt; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) digits += s[i++];
    }
    if (digits.empty()) return redo();
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        std::size_t expDigits = 0;
        for (; j < s.size() && isDigit(s[j]); ++j, ++expDigits)
            exponent = std::min(exponent * 10 + (s[j] - '0'), kExponentCap);  // far past any 16-bit value
        if (expDigits == 0) return redo();
        if (expNegative) exponent = -exponent;
        i = j;
    }
    if (skipBlanks(s, i) != s.size()) return redo();
    return roundDecimal(digits, pointAt + exponent, negative);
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
