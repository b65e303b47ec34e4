// Code page 437 <-> Unicode, and the _cp literal that turns UTF-8 source text
// into code page 437 bytes at compile time (an unmappable character fails the build).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kukka {

namespace detail {
constexpr std::array<char32_t, 256> cp437Table() {
    constexpr char32_t high[128] = {
        U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
        U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
        U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
        U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
        U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
        U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
        U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
        U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
    };
    constexpr char32_t low[32] = {
        U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
        U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    };
    std::array<char32_t, 256> t{};
    for (int i = 0; i < 32; ++i) t[static_cast<std::size_t>(i)] = low[i];
    for (int i = 32; i < 127; ++i) t[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
    t[127] = U'⌂';
    for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(128 + i)] = high[i];
    return t;
}
}  // namespace detail

// Unicode code point shown by each code page 437 byte (0x00 shows as blank).
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = detail::cp437Table();

// The code page 437 byte of a printable character (blank, ASCII graphics and the
// upper half), at compile time for literals and at run time for typed keys.
constexpr std::optional<std::uint8_t> unicodeToCp437(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    for (std::size_t i = 128; i < 256; ++i)
        if (kCp437ToUnicode[i] == cp) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

namespace detail {

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFF on malformed input.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return 0xFFFF;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFF;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Cp437Buffer {
    char data[N]{};
    std::size_t size = 0;
};

template <Utf8Literal S>
consteval auto convertLiteral() {
    constexpr std::size_t n = sizeof(S.bytes);
    Cp437Buffer<n> out{};
    std::string_view in(S.bytes, n - 1);
    std::size_t i = 0;
    while (i < in.size()) {
        char32_t cp = decodeUtf8(in, i);
        auto byte = unicodeToCp437(cp);
        if (!byte) throw "text holds a character outside code page 437";
        out.data[out.size++] = static_cast<char>(*byte);
    }
    return out;
}

template <Utf8Literal S>
struct Cp437Storage {
    static constexpr auto value = convertLiteral<S>();
};
}  // namespace detail

// "Näpäytä"_cp is the code page 437 text, as a string_view into static storage.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
    return {detail::Cp437Storage<S>::value.data, detail::Cp437Storage<S>::value.size};
}

// Run-time conversions, for frontends and tests.
std::string cp437ToUtf8(std::string_view cp437);
// Throws std::invalid_argument on a character outside code page 437.
std::string utf8ToCp437(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace kukka
