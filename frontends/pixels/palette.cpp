// The DAC's 6-bit entries as packed RGBA pixels.
#include "frontends/pixels/palette.hpp"

#include <cstring>

namespace kukka::pixels {

PackedPalette rgbaPalette(const std::array<Rgb6, 256>& palette) {
    PackedPalette out{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Rgb6& c = palette[i];
        const std::uint8_t bytes[4] = {expand6(c.r), expand6(c.g), expand6(c.b), 0xFF};
        std::memcpy(&out[i], bytes, sizeof bytes);
    }
    return out;
}

}  // namespace kukka::pixels
