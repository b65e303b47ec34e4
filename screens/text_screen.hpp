// A fixed screen of lines from row 1 in one colour, left standing until a key.
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"

namespace kukka {

void showTextScreen(Console& console, int colour, std::span<const std::string_view> lines);

}  // namespace kukka
