// The bytes a terminal may be sent for a character, after the locale's character set.
#pragma once

#include <string>
#include <string_view>

#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term {

enum class Charset { Utf8, Latin1, Latin9, Ascii };

// From nl_langinfo(CODESET): UTF-8, ISO-8859-1 and -15 by name, anything else shows ASCII only.
Charset charsetFromCodeset(std::string_view codeset);

// Whether the set has a byte for ch.
bool charsetShows(char32_t ch, Charset charset);

// The character written in place of ch: ch itself where the set has it, else the nearest
// letter or line character, else '?'. Always one terminal column.
char32_t plainChar(char32_t ch, Charset charset);

// A cell the set can show: block and shade symbols become blanks of their mixed colour,
// line symbols ASCII line characters in their colour, letters their nearest one.
TerminalCell plainCell(const TerminalCell& cell, Charset charset);

// Appends the bytes of ch, which the set must show.
void appendChar(std::string& out, char32_t ch, Charset charset);

// Whole texts in the set's bytes, each character one column.
std::string encodeCp437(std::string_view cp437, Charset charset);
std::string encodeUtf8(std::string_view utf8, Charset charset);

// The character a byte above 0x7F stands for in a single-byte set; 0 for a control byte.
char32_t decodeHighByte(unsigned char b, Charset charset);

}  // namespace kukka::term
