// What changed on the emulated screen, and its palette lookup into output pixels, scaled.
#include "frontends/pixels/pixel_convert.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kukka::pixels {

namespace {

// Nearest neighbour: an output pixel shows the native pixel under its centre.
// The native coordinate shown at output offset d of a span of `span` output pixels.
int nativeOf(int d, int native, int span) {
    // Both sides are doubled so that the centre d + 0.5 stays an integer: with 320 native pixels
    // over 960, d = 4 gives 9 * 320 / 1920 = 1. For d in [0, span) the result lies in [0, native),
    // so callers index with it unclamped. The products are 64-bit.
    return static_cast<int>((std::int64_t{2 * d + 1} * native) / (std::int64_t{2} * span));
}

// The first output offset whose centre lies at or past native coordinate n.
int outputOf(int n, int native, int span) {
    // Solves nativeOf for d and rounds up. With 320 over 480, n = 1 gives (640 + 639) / 640 = 1
    // and n = 2 gives (1600 + 639) / 640 = 3, so native pixel 1 owns outputs 1 and 2. The two
    // functions must keep the same rounding, or outputArea stops matching what is drawn.
    const std::int64_t num = std::int64_t{2} * n * span - native;
    // Offset 0 already has its centre at or past n. The round-up below works only for a positive
    // numerator.
    if (num <= 0) return 0;
    return static_cast<int>((num + 2 * std::int64_t{native} - 1) / (2 * std::int64_t{native}));
}

// The edges are half-open, so rectangles that merely touch give the empty {}. An empty result in
// either direction has no width, which is why callers test the width alone.
Rect intersection(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Copies a packed row into the output's memory. The window system reads it
// next, not we: on x86 streaming stores keep it out of our cache, which nearly
// halves the time of writing a whole frame.
void copyToOutput(std::uint8_t* out, const std::uint8_t* in, std::size_t n) {
#if defined(__SSE2__)
    // _mm_stream_si128 needs a 16-byte aligned address, so single bytes go first until out reaches
    // one. The input may stay unaligned, as it is read with loadu.
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0) {
        *out++ = *in++;
        --n;
    }
    for (; n >= 64; n -= 64, out += 64, in += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 48), d);
    }
#endif
    // The last 0 to 63 bytes, or the whole row where SSE2 is not there.
    std::memcpy(out, in, n);
}

// Streaming stores are complete before the window system is told to read them.
void finishCopies() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Writes the low Bytes bytes of value in the machine's byte order. It goes through memcpy or
// single bytes because out need not be aligned for a wider integer.
template <int Bytes>
void store(std::uint8_t* out, std::uint32_t value) {
    if constexpr (Bytes == 4) {
        std::memcpy(out, &value, 4);
    } else if constexpr (Bytes == 2) {
        // Narrowed before the copy, so that the low half is taken on a big-endian machine too.
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(out, &v, 2);
    } else if constexpr (Bytes == 1) {
        *out = static_cast<std::uint8_t>(value);
    } else if constexpr (std::endian::native == std::endian::little) {
        // No integer type has three bytes, so the order is spelled out: 0x332211 lies in memory as
        // 11 22 33 here, and as 33 22 11 in the big-endian branch.
        out[0] = static_cast<std::uint8_t>(value);
        out[1] = static_cast<std::uint8_t>(value >> 8);
        out[2] = static_cast<std::uint8_t>(value >> 16);
    } else {
        out[0] = static_cast<std::uint8_t>(value >> 16);
        out[1] = static_cast<std::uint8_t>(value >> 8);
        out[2] = static_cast<std::uint8_t>(value);
    }
}

// One output row: column i shows native pixel xs[i] of the row `in`.
template <int Bytes>
void packRow(std::uint8_t* out, const std::uint8_t* in, const std::vector<int>& xs, const PackedPalette& palette) {
    for (const int x : xs) {
        store<Bytes>(out, palette[in[x]]);
        out += Bytes;
    }
}

// The same at a whole multiple K of the screen's width: each native pixel
// looked up once for its K columns. first is the viewport column of out.
template <int Bytes, int K>
void packRowTimes(std::uint8_t* out, const std::uint8_t* in, int first, int count, const PackedPalette& palette) {
    // An area may begin or end inside a native pixel, so the row has three parts. With K = 3,
    // first = 4 and count = 7, columns 4 and 5 come from native pixel 1, columns 6 to 8 from pixel
    // 2 as a whole, and columns 9 and 10 from pixel 3.
    int c = first;
    const int end = first + count;
    for (; c < end && c % K != 0; ++c, out += Bytes) store<Bytes>(out, palette[in[c / K]]);
    const int whole = (end - c) / K;
    const std::uint8_t* from = in + c / K;
    for (int i = 0; i < whole; ++i) {
        const std::uint32_t v = palette[from[i]];
        for (int j = 0; j < K; ++j, out += Bytes) store<Bytes>(out, v);
    }
    // c is a multiple of K here unless the row has already ended, and fewer than K columns are
    // left.
    for (c += whole * K; c < end; ++c, out += Bytes) store<Bytes>(out, palette[in[c / K]]);
}

// Output rows of area one by one, each native row packed once into scratch
// memory and copied to every output row that shows it.
template <int Bytes, typename PackRow>
void drawRows(const Display& screen, const Rect& viewport, const Rect& area, const PixelBuffer& dest,
              const PackRow& pack) {
    const int width = screen.geometry.width, height = screen.geometry.height;
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * Bytes;
    std::vector<std::uint8_t> scratch(rowBytes);
    auto* base = static_cast<std::uint8_t*>(dest.pixels) + static_cast<std::ptrdiff_t>(area.x) * Bytes;
    // No native row has this number, so the first output row is packed. nativeOf does not decrease
    // as y grows, so output rows showing the same native row are neighbours and remembering one
    // row is enough.
    int packedY = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        // Scaling counts from the viewport's top, while y counts from the buffer's. The area must
        // lie inside the viewport for ny to be a row of the screen.
        const int ny = nativeOf(y - viewport.y, height, viewport.height);
        if (ny != packedY) {
            pack(scratch.data(),
                 screen.pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(width));
            packedY = ny;
        }
        copyToOutput(base + static_cast<std::ptrdiff_t>(y) * dest.pitch, scratch.data(), rowBytes);
    }
    finishCopies();
}

// Turns the run-time scale into a compile-time K where it can. Only the width decides, since
// drawRows maps rows by itself: a whole scale across may go with any scale down.
template <int Bytes>
void drawArea(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
              const PixelBuffer& dest) {
    const int width = screen.geometry.width;
    const int first = area.x - viewport.x;
    // 0 stands for a scale that is not whole. It takes the table path below, as do whole scales
    // above 4.
    const int times = viewport.width % width == 0 ? viewport.width / width : 0;
    // The factor travels in the type of k, so that packRowTimes gets it as a template argument.
    auto whole = [&](auto k) {
        drawRows<Bytes>(screen, viewport, area, dest, [&](std::uint8_t* out, const std::uint8_t* in) {
            packRowTimes<Bytes, decltype(k)::value>(out, in, first, area.width, palette);
        });
    };
    switch (times) {
    case 1: whole(std::integral_constant<int, 1>{}); return;
    case 2: whole(std::integral_constant<int, 2>{}); return;
    case 3: whole(std::integral_constant<int, 3>{}); return;
    case 4: whole(std::integral_constant<int, 4>{}); return;
    default: break;
    }
    // The column mapping is the same for every row, so its divisions are done once for the area.
    std::vector<int> xs(static_cast<std::size_t>(area.width));
    for (int i = 0; i < area.width; ++i) xs[static_cast<std::size_t>(i)] = nativeOf(first + i, width, viewport.width);
    drawRows<Bytes>(screen, viewport, area, dest, [&](std::uint8_t* out, const std::uint8_t* in) {
        packRow<Bytes>(out, in, xs, palette);
    });
}

template <int Bytes>
void fillRows(const Rect& area, std::uint32_t value, const PixelBuffer& dest) {
    auto* base = static_cast<std::uint8_t*>(dest.pixels) + static_cast<std::ptrdiff_t>(area.x) * Bytes;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * dest.pitch;
        for (int i = 0; i < area.width; ++i, out += Bytes) store<Bytes>(out, value);
    }
}

}  // namespace

Rect changedPixels(const Display& screen, std::vector<std::uint8_t>& shown, int firstRow, int endRow) {
    const int width = screen.geometry.width;
    const int first = std::clamp(firstRow, 0, screen.geometry.height);
    const int end = std::clamp(endRow, 0, screen.geometry.height);
    if (first >= end || width <= 0) return {};
    // Without an old picture of the same size there is nothing to compare. All of the screen is
    // copied, rows outside the range included, so later calls see those as already shown.
    if (shown.size() != screen.pixels.size()) {
        shown = screen.pixels;
        return {0, first, width, end - first};
    }
    // The box starts inside out, so the first difference sets all its edges and no difference
    // leaves y0 >= y1. Changes at columns 10 and 20 of row 5 and column 4 of row 7 give {4, 5, 17,
    // 3}.
    int x0 = width, x1 = 0, y0 = end, y1 = first;
    const auto w = static_cast<std::size_t>(width);
    for (int y = first; y < end; ++y) {
        const std::uint8_t* now = screen.pixels.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* was = shown.data() + static_cast<std::size_t>(y) * w;
        // This test also bounds the two scans below: they have no limit of their own and stop
        // because the row holds at least one difference.
        if (std::memcmp(now, was, w) == 0) continue;
        int left = 0, right = width;
        while (now[left] == was[left]) ++left;
        while (now[right - 1] == was[right - 1]) --right;
        std::memcpy(was + left, now + left, static_cast<std::size_t>(right - left));
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void changedRuns(const Display& screen, std::vector<std::uint8_t>& shown, int firstRow, int endRow, int gap,
                 std::vector<Rect>& out) {
    const int width = screen.geometry.width;
    const int first = std::clamp(firstRow, 0, screen.geometry.height);
    const int end = std::clamp(endRow, 0, screen.geometry.height);
    // A `shown` of another size is left as it is and adds nothing to out; changedBands sends that
    // case to changedPixels first.
    if (first >= end || width <= 0 || shown.size() != screen.pixels.size()) return;
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> changed;
    int y0 = end, y1 = first;
    for (int y = first; y < end; ++y) {
        const std::uint8_t* now = screen.pixels.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* was = shown.data() + static_cast<std::size_t>(y) * w;
        if (std::memcmp(now, was, w) == 0) continue;
        if (changed.empty()) changed.assign(w, 0);
        // Differences gather by column over all the rows, so a column counts as changed if any row
        // changed in it. This must come before the copy into `shown`, which wipes them out.
        for (std::size_t x = 0; x < w; ++x) changed[x] |= static_cast<std::uint8_t>(now[x] != was[x]);
        std::memcpy(was, now, w);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    // With no changed row the column flags were not allocated, and the scan below would read an
    // empty vector.
    if (y0 >= y1) return;
    for (int x = 0; x < width;) {
        if (!changed[static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        const int left = x;
        int right = x + 1;  // past the last changed column of the run
        // A run ends after gap unchanged columns or at the screen's edge. With gap = 3 and columns
        // 2, 4 and 9 changed, the single column between 2 and 4 is bridged, giving a run 3 wide at
        // 2, and 9 starts another.
        for (int unchanged = 0; x < width && unchanged < gap; ++x) {
            if (changed[static_cast<std::size_t>(x)]) {
                right = x + 1;
                unchanged = 0;
            } else {
                ++unchanged;
            }
        }
        out.push_back({left, y0, right - left, y1 - y0});
        // Goes back to just past the run. As right is at least left + 1, the scan moves on even
        // when gap is 0.
        x = right;
    }
}

Rect outputArea(const ModeGeometry& geometry, const Rect& native, const Rect& viewport) {
    const Rect n = intersection(native, {0, 0, geometry.width, geometry.height});
    // A screen without width or height gives an empty n too, which keeps zero out of the divisions
    // in outputOf.
    if (n.width <= 0 || viewport.width <= 0 || viewport.height <= 0) return {};
    const int x0 = outputOf(n.x, geometry.width, viewport.width);
    // The end is where the next native pixel's output begins, so neighbouring native rectangles
    // meet without gap or overlap.
    const int x1 = outputOf(n.x + n.width, geometry.width, viewport.width);
    const int y0 = outputOf(n.y, geometry.height, viewport.height);
    const int y1 = outputOf(n.y + n.height, geometry.height, viewport.height);
    // On a smaller output a native pixel may be under no centre: with 320 over 160, column 0 runs
    // from 0 to 0 and nothing shows it.
    if (x0 >= x1 || y0 >= y1) return {};
    return {viewport.x + x0, viewport.y + y0, x1 - x0, y1 - y0};
}

void convertAreaScaled(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                       const PixelBuffer& dest) {
    if (screen.geometry.width <= 0 || screen.geometry.height <= 0) return;
    // The viewport clip keeps the native coordinates on the screen, and the buffer clip keeps
    // writes inside dest. What is left being non-empty also means that the viewport's sizes, used
    // as divisors, are positive.
    const Rect clipped = intersection(intersection(area, viewport), {0, 0, dest.width, dest.height});
    if (clipped.width <= 0) return;
    switch (dest.bytesPerPixel) {
    case 4: drawArea<4>(screen, palette, viewport, clipped, dest); break;
    case 3: drawArea<3>(screen, palette, viewport, clipped, dest); break;
    case 2: drawArea<2>(screen, palette, viewport, clipped, dest); break;
    case 1: drawArea<1>(screen, palette, viewport, clipped, dest); break;
    default: break;
    }
}

void fillArea(const Rect& area, std::uint32_t value, const PixelBuffer& dest) {
    // drawWhole passes border strips that may have no width or height; they become empty here.
    const Rect clipped = intersection(area, {0, 0, dest.width, dest.height});
    if (clipped.width <= 0) return;
    switch (dest.bytesPerPixel) {
    case 4: fillRows<4>(clipped, value, dest); break;
    case 3: fillRows<3>(clipped, value, dest); break;
    case 2: fillRows<2>(clipped, value, dest); break;
    case 1: fillRows<1>(clipped, value, dest); break;
    default: break;
    }
}

}  // namespace kukka::pixels

namespace kukka::pixels {

namespace {
// What output offset d of an axis shows: native pixels a and b, b weighing w of 256.
struct Sample {
    int a = 0;
    int b = 0;
    // From 0 to 256 inclusive; 0 shows a alone.
    std::uint32_t w = 0;
};

std::vector<Sample> axisSamples(int first, int count, int native, int span) {
    std::vector<Sample> out(static_cast<std::size_t>(count));
    const int k = wholeScale(native, span);
    const std::int64_t m = std::int64_t{native} * k;  // the enlarged axis
    for (int i = 0; i < count; ++i) {
        const int d = first + i;
        Sample& s = out[static_cast<std::size_t>(i)];
        // Each axis is judged by itself, so one may be filtered while the other stays nearest
        // neighbour with weight 0.
        if (!sharpAxis(native, span)) {
            s.a = s.b = nativeOf(d, native, span);
            continue;
        }
        // The centre of d in enlarged pixels, less half a pixel: num / (2 span).
        const std::int64_t num = std::int64_t{2 * d + 1} * m - span;
        // With 320 over 800 and k = 2, m is 640 and den 1600. Offset 2 has num 2400, so it lies
        // halfway between enlarged pixels 1 and 2, which are native 0 and 1, and w is 128. Offset
        // 1 falls between enlarged pixels 0 and 1, both native 0, and stays unmixed.
        const std::int64_t den = std::int64_t{2} * span;
        // Division rounds toward zero, so a centre before the first enlarged pixel's is set to -1
        // by hand. Clamping then puts both neighbours on pixel 0.
        const std::int64_t i0 = num < 0 ? -1 : num / den;
        const std::int64_t rest = num < 0 ? 0 : num % den;
        const std::int64_t e0 = std::clamp<std::int64_t>(i0, 0, m - 1);
        const std::int64_t e1 = std::clamp<std::int64_t>(i0 + 1, 0, m - 1);
        s.a = static_cast<int>(e0 / k);
        s.b = static_cast<int>(e1 / k);
        s.w = s.a == s.b ? 0 : static_cast<std::uint32_t>((rest * 256 + den / 2) / den);
    }
    return out;
}

// Each byte of two packed values mixed, b weighing w of 256: right for any
// layout of 8-bit channels.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The weights add up to 256, so a channel's sum is at most 255 * 256 and fits its 16 bits
    // without carrying into the next channel. That lets one multiplication serve two channels.
    // Mixing 200 and 100 with w = 64 gives 44800 / 256 = 175.
    const std::uint32_t v = 256 - w;
    const std::uint32_t lo = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t hi = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return lo | hi;
}

#if defined(__SSE2__)
// mix for four values at once, the weights of b per channel in 16-bit lanes
// (two values' channels in each half); the same sums and the same rounding down.
__m128i mix4(__m128i a, __m128i b, __m128i wLow, __m128i wHigh) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(256);
    // Lanes hold up to 65280, which is right only when read as unsigned; hence the logical shift
    // below. After it each lane is at most 255, so packing does not saturate.
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(all, wLow)),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wLow));
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(all, wHigh)),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wHigh));
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}
#endif

// out[i] = mix(a[i], b[i], w) for n values.
void mixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 4 <= n; i += 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mix4(va, vb, weight, weight));
    }
#endif
    for (; i < n; ++i) out[i] = mix(a[i], b[i], w);
}

// One native row filtered along x: output column i mixes the row's pixels xs[i].a and xs[i].b.
class RowFilter {
public:
    explicit RowFilter(std::vector<Sample> xs) : xs_(std::move(xs)) {
#if defined(__SSE2__)
        // Each column's weight in all four of its channels.
        weights_.resize(xs_.size() * 4);
        // Four weights per column match the unpacked layout: columns i and i + 1 fill the first 8
        // lanes, and i + 2 and i + 3 the next 8.
        for (std::size_t i = 0; i < weights_.size(); ++i) weights_[i] = static_cast<std::int16_t>(xs_[i / 4].w);
#endif
    }

    void operator()(std::uint32_t* out, const std::uint8_t* in, const PackedPalette& palette) const {
        const std::size_t n = xs_.size();
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            const Sample* x = xs_.data() + i;
            const __m128i va = _mm_setr_epi32(static_cast<int>(palette[in[x[0].a]]), static_cast<int>(palette[in[x[1].a]]),
                                              static_cast<int>(palette[in[x[2].a]]), static_cast<int>(palette[in[x[3].a]]));
            const __m128i vb = _mm_setr_epi32(static_cast<int>(palette[in[x[0].b]]), static_cast<int>(palette[in[x[1].b]]),
                                              static_cast<int>(palette[in[x[2].b]]), static_cast<int>(palette[in[x[3].b]]));
            const std::int16_t* w = weights_.data() + i * 4;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             mix4(va, vb, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8))));
        }
#endif
        for (; i < n; ++i) out[i] = mix(palette[in[xs_[i].a]], palette[in[xs_[i].b]], xs_[i].w);
    }

private:
    std::vector<Sample> xs_;
#if defined(__SSE2__)
    std::vector<std::int16_t> weights_;
#endif
};

template <int Bytes>
void drawSharp(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
               const PixelBuffer& dest) {
    const int width = screen.geometry.width, height = screen.geometry.height;
    const RowFilter filter(axisSamples(area.x - viewport.x, area.width, width, viewport.width));
    const std::vector<Sample> ys = axisSamples(area.y - viewport.y, area.height, height, viewport.height);
    const auto n = static_cast<std::size_t>(area.width);
    // The last two native rows, filtered along x, and the last output row made of them.
    std::array<std::vector<std::uint32_t>, 2> rows{std::vector<std::uint32_t>(n), std::vector<std::uint32_t>(n)};
    // Slot 0 holds the row for s.a and slot 1 the one for s.b; -1 means not filled yet.
    std::array<int, 2> rowOf{-1, -1};
    std::vector<std::uint32_t> mixed(n);
    auto fill = [&](std::size_t slot, int ny) {
        filter(rows[slot].data(), screen.pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(width),
               palette);
        rowOf[slot] = ny;
    };
    auto* base = static_cast<std::uint8_t*>(dest.pixels) + static_cast<std::ptrdiff_t>(area.x) * Bytes;
    const Sample* last = nullptr;
    const std::uint32_t* made = nullptr;
    for (int y = 0; y < area.height; ++y) {
        const Sample& s = ys[static_cast<std::size_t>(y)];
        std::uint8_t* out = base + static_cast<std::ptrdiff_t>(area.y + y) * dest.pitch;
        // Output rows showing the same mix are copies of the one before.
        if (!last || s.a != last->a || s.b != last->b || s.w != last->w) {
            if (rowOf[0] != s.a) {
                // Going down, the lower row of one mix often becomes the upper row of the next.
                // Swapping the slots saves filtering it again.
                if (rowOf[1] == s.a) {
                    std::swap(rows[0], rows[1]);
                    std::swap(rowOf[0], rowOf[1]);
                } else {
                    fill(0, s.a);
                }
            }
            // The row for b is not needed, so it is neither filtered nor mixed, and output is
            // copied straight from slot 0.
            if (s.w == 0) {
                made = rows[0].data();
            } else {
                if (rowOf[1] != s.b) fill(1, s.b);
                mixRows(mixed.data(), rows[0].data(), rows[1].data(), s.w, n);
                made = mixed.data();
            }
            // Points into ys, which does not change size during the loop. made also stays valid
            // while the mix repeats, since the slots are touched only inside this branch.
            last = &s;
        }
        if constexpr (Bytes == 4) {
            copyToOutput(out, reinterpret_cast<const std::uint8_t*>(made), n * 4);
        } else {
            for (std::size_t i = 0; i < n; ++i, out += Bytes) store<Bytes>(out, made[i]);
        }
    }
    finishCopies();
}
}  // namespace

bool sharpAxis(int native, int span) {
    // 320 pixels over 800 leave a remainder and are filtered if wholeScale is at least 1; over 960
    // they leave none, and nearest neighbour already gives equal widths.
    return wholeScale(native, span) >= 1 && span % native != 0;
}

void convertAreaSharp(const Display& screen, const PackedPalette& palette, const Rect& viewport, const Rect& area,
                      const PixelBuffer& dest) {
    // One such axis is enough, as axisSamples handles the other. The format must have 3 or 4 bytes
    // because mix blends whole bytes, and channels packed into 1 or 2 bytes need not be that.
    const bool sharp = (sharpAxis(screen.geometry.width, viewport.width) ||
                        sharpAxis(screen.geometry.height, viewport.height)) &&
                       (dest.bytesPerPixel == 3 || dest.bytesPerPixel == 4);
    if (!sharp) {
        convertAreaScaled(screen, palette, viewport, area, dest);
        return;
    }
    const Rect clipped = intersection(intersection(area, viewport), {0, 0, dest.width, dest.height});
    if (clipped.width <= 0) return;
    if (dest.bytesPerPixel == 4) drawSharp<4>(screen, palette, viewport, clipped, dest);
    else drawSharp<3>(screen, palette, viewport, clipped, dest);
}

}  // namespace kukka::pixels
