// Sixel bands with run lengths, and kitty's base64 chunks.
#include "frontends/terminal/image_encoders.hpp"

#include <array>
#include <vector>

#include "frontends/terminal/terminal_sequences.hpp"

namespace kukka::term {

namespace {
void appendNumber(std::string& out, long n) { out += std::to_string(n); }

// Sixel colours run from 0 to 100. Adding 127 before the division rounds to the nearest: 128 gives
// 12927 / 255 = 50, and 255 gives 100.
int percent(std::uint8_t v) { return (v * 100 + 127) / 255; }

// A repeat such as !4~ takes three characters against four. At a run of 3 both forms are equally
// long, so shorter runs are written out.
void appendRun(std::string& out, char sixel, int run) {
    if (run >= 4) {
        out += '!';
        appendNumber(out, run);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(run), sixel);
    }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Kitty takes the data in pieces of at most 4096 base64 bytes.
constexpr std::size_t kKittyChunk = 4096;
}  // namespace

// Writes the image size, then the colours in use, then bands six pixels high. Each band is drawn
// once per colour it contains, one pass over the other, and since a pixel has just one colour the
// order of the passes does not matter.
std::string encodeSixel(const IndexedImage& image) {
    std::string out(seq::kSixelStart);
    out += "\"1;1;";
    appendNumber(out, image.width);
    out += ';';
    appendNumber(out, image.height);
    // Registers numbered from 0 in the order of the palette: a terminal with few of them has no
    // register 200.
    std::array<bool, 256> used{};
    for (std::uint8_t p : image.pixels) used[p] = true;
    std::array<int, 256> reg{};
    int registers = 0;
    for (int i = 0; i < 256; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        // If only entries 3 and 200 are used, they become registers 0 and 1.
        reg[static_cast<std::size_t>(i)] = registers;
        const Rgb8 c = image.palette[static_cast<std::size_t>(i)];
        out += '#';
        appendNumber(out, registers++);
        out += ";2;";
        appendNumber(out, percent(c.r));
        out += ';';
        appendNumber(out, percent(c.g));
        out += ';';
        appendNumber(out, percent(c.b));
    }
    const auto w = static_cast<std::size_t>(image.width);
    // One row of w columns for each palette entry, holding that colour's six-pixel columns in the
    // current band. The buffer is reused from band to band.
    std::vector<std::uint8_t> bits(256 * w);
    std::vector<int> present;
    for (int top = 0; top < image.height; top += 6) {
        present.clear();
        std::array<bool, 256> inBand{};
        // The last band may be shorter: at a height of 200 it starts at 198 and has two rows.
        for (int k = 0; k < 6 && top + k < image.height; ++k) {
            const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(top + k) * w];
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t p = row[x];
                if (!inBand[p]) {
                    inBand[p] = true;
                    present.push_back(p);
                    // Only colours met in this band are cleared, on first sight. This must come
                    // before the bit is set below, or columns left from an earlier band would
                    // show.
                    std::fill(bits.begin() + static_cast<long>(p * w), bits.begin() + static_cast<long>((p + 1) * w), 0);
                }
                // Bit 0 is the top pixel of the column.
                bits[p * w + x] |= static_cast<std::uint8_t>(1u << k);
            }
        }
        for (std::size_t n = 0; n < present.size(); ++n) {
            const int p = present[n];
            if (n > 0) out += '$';  // back to the band's start for the next colour
            out += '#';
            appendNumber(out, reg[static_cast<std::size_t>(p)]);
            const std::uint8_t* b = &bits[static_cast<std::size_t>(p) * w];
            // Empty columns at the right end are dropped, as the next colour or band starts from
            // the left again.
            std::size_t end = w;
            while (end > 0 && b[end - 1] == 0) --end;
            for (std::size_t x = 0; x < end;) {
                std::size_t run = 1;
                while (x + run < end && b[x + run] == b[x]) ++run;
                // A sixel is its six bits added to '?': rows 0 and 2 set make 5, which is 'D', and
                // a full column of 63 is '~'.
                appendRun(out, static_cast<char>('?' + b[x]), static_cast<int>(run));
                x += run;
            }
        }
        // Moves down to the next band. After the last one it would move the terminal a band too
        // far.
        if (top + 6 < image.height) out += '-';
    }
    out += seq::kStringEnd;
    return out;
}

// Encodes all pixels as base64 first, then cuts the text into chunks, each in its own escape
// sequence.
std::string encodeKitty(const IndexedImage& image) {
    std::string data;
    // A pixel is 3 bytes and so 4 base64 characters.
    data.reserve(static_cast<std::size_t>(image.width * image.height) * 4 / 3 * 3 + 4);
    const std::size_t n = image.pixels.size() * 3;
    // Reads the image as one long run of R, G, B bytes without building it: byte 7 is the green of
    // pixel 2.
    auto byteAt = [&](std::size_t i) -> unsigned {
        const Rgb8 c = image.palette[image.pixels[i / 3]];
        return i % 3 == 0 ? c.r : i % 3 == 1 ? c.g : c.b;
    };
    for (std::size_t i = 0; i < n; i += 3) {
        const unsigned b0 = byteAt(i), b1 = i + 1 < n ? byteAt(i + 1) : 0, b2 = i + 2 < n ? byteAt(i + 2) : 0;
        // Three bytes form 24 bits, read as four groups of six from the top. Pure red is 0xFF0000,
        // giving 63, 48, 0, 0, or "/wAA".
        const unsigned v = (b0 << 16) | (b1 << 8) | b2;
        data += kBase64[(v >> 18) & 63];
        data += kBase64[(v >> 12) & 63];
        data += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        data += i + 2 < n ? kBase64[v & 63] : '=';
    }
    std::string out;
    for (std::size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
        // Reaching the end exactly counts as last: 8192 characters make two chunks, with no empty
        // third one.
        const bool last = at + kKittyChunk >= data.size();
        out += seq::kKittyStart;
        // The format and size go in the first chunk only; later ones carry just the m flag, where
        // 1 says that more follows.
        if (at == 0) {
            out += "a=T,f=24,C=1,q=2,s=";
            appendNumber(out, image.width);
            out += ",v=";
            appendNumber(out, image.height);
            out += ',';
        }
        out += last ? "m=0;" : "m=1;";
        // append stops at the end of the data, so the last chunk may be shorter.
        out.append(data, at, kKittyChunk);
        out += seq::kStringEnd;
        if (data.empty()) break;
    }
    return out;
}

}  // namespace kukka::term
