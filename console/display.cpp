// The standard palettes and text access of the emulated display.
#include "console/display.hpp"

namespace kukka {

const std::array<Rgb6, 16> kStandardColours = {{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

namespace {
// One 24-entry hue wheel of the default palette: from blue round through red,
// yellow, green and cyan, between a low and a high intensity.
void hueWheel(std::array<Rgb6, 256>& p, int start, int lo, int hi, int m1, int m2, int m3) {
    const int up[5] = {lo, m1, m2, m3, hi};
    auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    int i = start;
    for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(i++)] = {u8(up[k]), u8(lo), u8(hi)};  // red rises
    for (int k = 4; k > 0; --k) p[static_cast<std::size_t>(i++)] = {u8(hi), u8(lo), u8(up[k])};  // blue falls
    for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(i++)] = {u8(hi), u8(up[k]), u8(lo)};  // green rises
    for (int k = 4; k > 0; --k) p[static_cast<std::size_t>(i++)] = {u8(up[k]), u8(hi), u8(lo)};  // red falls
    for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(i++)] = {u8(lo), u8(hi), u8(up[k])};  // blue rises
    for (int k = 4; k > 0; --k) p[static_cast<std::size_t>(i++)] = {u8(lo), u8(up[k]), u8(hi)};  // green falls
}
}  // namespace

std::array<Rgb6, 256> defaultVga256Palette() {
    std::array<Rgb6, 256> p{};
    for (std::size_t i = 0; i < 16; ++i) p[i] = kStandardColours[i];
    const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (std::size_t i = 0; i < 16; ++i) {
        auto g = static_cast<std::uint8_t>(greys[i]);
        p[16 + i] = {g, g, g};
    }
    hueWheel(p, 32, 0, 63, 16, 31, 47);
    hueWheel(p, 56, 31, 63, 39, 47, 55);
    hueWheel(p, 80, 45, 63, 49, 54, 58);
    hueWheel(p, 104, 0, 28, 7, 14, 21);
    hueWheel(p, 128, 14, 28, 17, 21, 24);
    hueWheel(p, 152, 20, 28, 22, 24, 26);
    hueWheel(p, 176, 0, 16, 4, 8, 12);
    hueWheel(p, 200, 8, 16, 10, 11, 13);
    hueWheel(p, 224, 11, 16, 12, 13, 15);
    return p;  // 248-255 stay black
}

std::string Display::rowText(int row) const {
    std::string text;
    text.reserve(static_cast<std::size_t>(geometry.cols));
    for (int col = 1; col <= geometry.cols; ++col) text += static_cast<char>(cell(row, col).ch);
    return text;
}

}  // namespace kukka
