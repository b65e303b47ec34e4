// Nearest-neighbour scaling and a median-cut palette for terminals with few colour registers.
#include "frontends/terminal/pixel_image.hpp"

#include <algorithm>

#include "frontends/terminal/terminal_layout.hpp"

namespace kukka::term {

// Pixels are stored row by row as palette indices beside a copy of the whole palette, so
// limitColours can rewrite the image without touching the screen. The source rectangle is not
// clipped here.
IndexedImage scaleNearest(const Display& screen, PixelRect source, int outWidth, int outHeight, bool keepLines) {
    IndexedImage image;
    image.width = outWidth;
    image.height = outHeight;
    image.pixels.resize(static_cast<std::size_t>(outWidth * outHeight));
    for (int i = 0; i < 256; ++i) image.palette[static_cast<std::size_t>(i)] = paletteColour(screen, i);
    // Doubling both sides adds the half pixel in integers: 8 source pixels shown as 4 give 1, 3,
    // 5, 7, and 4 shown as 8 give 0, 0, 1, 1, 2, 2, 3, 3. The product is 64-bit so that it does
    // not overflow an int.
    auto centre = [](int i, int from, int to) { return static_cast<int>((2LL * i + 1) * from / (2LL * to)); };
    auto start = [](int i, int from, int to) { return static_cast<int>(static_cast<long long>(i) * from / to); };
    std::size_t o = 0;
    for (int y = 0; y < outHeight; ++y) {
        const int cy = source.y + centre(y, source.height, outHeight);
        // Only where the image shrinks does an output pixel cover more than one source pixel.
        const bool shrinksY = source.height > outHeight, shrinksX = source.width > outWidth;
        // The block ends before y1, where the next output row's block starts: 8 source rows shown
        // as 3 give 0-1, 2-4 and 5-7, with none skipped.
        const int y0 = shrinksY ? source.y + start(y, source.height, outHeight) : cy;
        const int y1 = shrinksY ? std::max(y0 + 1, source.y + start(y + 1, source.height, outHeight)) : cy + 1;
        for (int x = 0; x < outWidth; ++x) {
            const int cx = source.x + centre(x, source.width, outWidth);
            std::uint8_t p = screen.pixel(cx, cy);
            // The pixel under the centre wins unless it is colour 0; only then is the block
            // searched, row by row from its top left. A block wholly of colour 0 stays 0.
            if (keepLines && p == 0) {
                const int x0 = shrinksX ? source.x + start(x, source.width, outWidth) : cx;
                const int x1 = shrinksX ? std::max(x0 + 1, source.x + start(x + 1, source.width, outWidth)) : cx + 1;
                for (int sy = y0; sy < y1 && p == 0; ++sy)
                    for (int sx = x0; sx < x1 && p == 0; ++sx) p = screen.pixel(sx, sy);
            }
            image.pixels[o++] = p;
        }
    }
    return image;
}

namespace {
struct Entry {
    std::uint8_t index;
    Rgb8 colour;
    long count;
};

int channel(const Rgb8& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }
}  // namespace

void limitColours(IndexedImage& image, int colours) {
    std::array<long, 256> count{};
    for (std::uint8_t p : image.pixels) ++count[p];
    std::vector<Entry> used;
    for (int i = 0; i < 256; ++i)
        if (count[static_cast<std::size_t>(i)] > 0)
            used.push_back({static_cast<std::uint8_t>(i), image.palette[static_cast<std::size_t>(i)],
                            count[static_cast<std::size_t>(i)]});
    // A limit below 1 leaves the image unchanged, just as an image with few enough colours is.
    if (static_cast<int>(used.size()) <= colours || colours < 1) return;

    // Boxes of entries [begin, end); the box and channel with the largest squared error (the
    // spread weighted by how many pixels have it) is split at its weighted median.
    std::vector<std::pair<std::size_t, std::size_t>> boxes{{0, used.size()}};
    while (static_cast<int>(boxes.size()) < colours) {
        int bestBox = -1, bestChannel = 0;
        double bestError = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const auto [begin, end] = boxes[b];
            if (end - begin < 2) continue;
            for (int k = 0; k < 3; ++k) {
                double n = 0, sum = 0, squares = 0;
                for (std::size_t i = begin; i < end; ++i) {
                    const double v = channel(used[i].colour, k), w = static_cast<double>(used[i].count);
                    n += w;
                    sum += w * v;
                    squares += w * v * v;
                }
                // This equals the sum of count times squared distance from the mean: value 10 on 3
                // pixels and 20 on 1 give 700 - 50 * 50 / 4 = 75.
                const double error = squares - sum * sum / n;
                if (error > bestError) {
                    bestError = error;
                    bestBox = static_cast<int>(b);
                    bestChannel = k;
                }
            }
        }
        // No box is left with differing colours, so the result may have fewer boxes than the
        // limit.
        if (bestBox < 0) break;
        // These are copies: the box is overwritten and the vector may reallocate below.
        const auto [begin, end] = boxes[static_cast<std::size_t>(bestBox)];
        std::sort(used.begin() + static_cast<long>(begin), used.begin() + static_cast<long>(end),
                  [&](const Entry& a, const Entry& b) { return channel(a.colour, bestChannel) < channel(b.colour, bestChannel); });
        long total = 0;
        for (std::size_t i = begin; i < end; ++i) total += used[i].count;
        long seen = 0;
        // The cut stays between begin + 1 and end - 1, so neither half is empty: counts 5, 1, 1
        // are cut after the first entry, counts 1, 1, 6 after the second.
        std::size_t cut = begin + 1;
        for (std::size_t i = begin; i + 1 < end; ++i) {
            seen += used[i].count;
            cut = i + 1;
            if (2 * seen >= total) break;
        }
        boxes[static_cast<std::size_t>(bestBox)] = {begin, cut};
        boxes.push_back({cut, end});
    }
    // Every entry of a box points to the box's first entry, which takes the box's weighted mean.
    std::array<std::uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) map[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (const auto& [begin, end] : boxes) {
        long r = 0, g = 0, b = 0, n = 0;
        for (std::size_t i = begin; i < end; ++i) {
            r += used[i].colour.r * used[i].count;
            g += used[i].colour.g * used[i].count;
            b += used[i].colour.b * used[i].count;
            n += used[i].count;
        }
        const std::uint8_t target = used[begin].index;
        // Adding n / 2 rounds to the nearest value: 10 on 3 pixels and 20 on 1 give (50 + 2) / 4 =
        // 13. A box of one entry keeps its colour.
        image.palette[target] = {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                                 static_cast<std::uint8_t>((b + n / 2) / n)};
        for (std::size_t i = begin; i < end; ++i) map[used[i].index] = target;
    }
    for (std::uint8_t& p : image.pixels) p = map[p];
}

}  // namespace kukka::term
