// The three display modes of the emulated PC and their fixed geometry.
#pragma once

namespace kukka {

enum class ScreenMode { StartupText, Vga256, Vga16 };

struct ModeGeometry {
    int width;   // pixels
    int height;  // pixels
    int cols;    // text cells
    int rows;
    int cellWidth;
    int cellHeight;
};

// StartupText is drawn with the 8x16 font so a window can show it as pixels.
constexpr ModeGeometry geometryOf(ScreenMode mode) {
    switch (mode) {
    case ScreenMode::Vga256: return {320, 200, 40, 25, 8, 8};
    case ScreenMode::Vga16: return {640, 480, 80, 30, 8, 16};
    case ScreenMode::StartupText: break;
    }
    return {640, 400, 80, 25, 8, 16};
}

}  // namespace kukka
