// Pure parsing of a typed line into a text value or a signed 16-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kukka {

struct NumberEntry {
    enum class Status { Ok, Redo, Overflow };
    Status status = Status::Redo;
    std::int16_t value = 0;
};

// Leading blanks, sign, digits, decimal point, exponent (E or D), &H / &O;
// halves round to even; only blanks may follow.
NumberEntry parseNumberEntry(std::string_view line);

// Leading blanks skipped; a quoted value runs to the next quote; otherwise to the
// end with trailing blanks removed. A comma (a second item) or other trailing
// characters give nullopt: the line must be typed again.
std::optional<std::string> parseTextEntry(std::string_view line);

}  // namespace kukka
