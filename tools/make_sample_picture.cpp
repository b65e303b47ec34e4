// Writes the sample opening picture: a 320x200 8-bit bitmap of a sunset with a
// rainbow, a peace sign on the sun and flowers on green hills.
//
// Only +, -, *, / and sqrt are used on doubles (no libm sine or power), so
// every IEEE machine makes the same bytes as the committed file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "tests/support/bmp_file.hpp"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// A 320x200 pixel shows 1.2 times as tall as wide on a 4:3 screen; shapes are
// laid out in "display units" (x, y * kAspect) so circles come out round.
constexpr double kAspect = 1.2;
constexpr double kPi = 3.14159265358979323846;

double sine(double x) {
    x -= 2 * kPi * static_cast<double>(static_cast<long long>(x / (2 * kPi) + (x < 0 ? -0.5 : 0.5)));
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double term = x, sum = x;
    for (int n = 1; n <= 9; ++n) {
        term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
double cosine(double x) { return sine(x + kPi / 2); }
double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Deterministic value noise in [0, 1).
double noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFF) / 65536.0;
}

// cos(n * angle of (dx, dy) - phase) without an arc tangent: the n-th power of the unit vector.
double angularWave(double dx, double dy, int n, double phase) {
    const double d = std::max(1e-9, dx * dx + dy * dy);
    const double len = 1.0 / std::sqrt(d);
    const double cx = dx * len, sy = dy * len;
    double re = 1.0, im = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = re * cx - im * sy;
        im = re * sy + im * cx;
        re = r;
    }
    return re * cosine(phase) + im * sine(phase);
}

struct Rgb {
    double r, g, b;
};
struct Stop {
    double at;
    Rgb colour;
};

// Palette ranges: each a ramp from dark (first) to light (last).
struct Ramp {
    int first, count;
};
constexpr Ramp kSky{16, 40}, kRainbow{56, 40}, kSun{96, 16}, kGreen{112, 32};
constexpr Ramp kPink{144, 16}, kYellow{160, 16}, kViolet{176, 16}, kWhite{192, 16};
constexpr Ramp kOrange{208, 16}, kCentre{224, 16}, kPeace{240, 16};

using Palette = std::array<Rgb, 256>;

void fillRamp(Palette& palette, Ramp ramp, std::initializer_list<Stop> stops) {
    for (int i = 0; i < ramp.count; ++i) {
        const double t = static_cast<double>(i) / (ramp.count - 1);
        const Stop* lo = stops.begin();
        const Stop* hi = lo;
        for (const Stop* s = stops.begin(); s != stops.end(); ++s) {
            if (s->at <= t) lo = s;
            if (s->at >= t) { hi = s; break; }
        }
        const double f = hi->at > lo->at ? (t - lo->at) / (hi->at - lo->at) : 0.0;
        palette[static_cast<std::size_t>(ramp.first + i)] = {lo->colour.r + (hi->colour.r - lo->colour.r) * f,
                                                             lo->colour.g + (hi->colour.g - lo->colour.g) * f,
                                                             lo->colour.b + (hi->colour.b - lo->colour.b) * f};
    }
}

Palette makePalette() {
    Palette p{};
    // 0-15: the usual text colours, so the waiting line stays white on black while the palette loads.
    const double std16[16][3] = {{0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170},
                                 {170, 85, 0}, {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85},
                                 {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = {std16[i][0], std16[i][1], std16[i][2]};
    fillRamp(p, kSky, {{0, {18, 8, 58}}, {0.25, {70, 22, 120}}, {0.5, {170, 50, 150}}, {0.72, {240, 110, 110}},
                       {0.88, {255, 170, 90}}, {1, {255, 228, 160}}});
    fillRamp(p, kRainbow, {{0, {230, 30, 40}}, {0.17, {250, 130, 20}}, {0.34, {250, 230, 40}}, {0.5, {60, 200, 60}},
                           {0.67, {30, 120, 230}}, {0.84, {70, 40, 180}}, {1, {150, 50, 200}}});
    fillRamp(p, kSun, {{0, {250, 120, 30}}, {0.5, {255, 210, 70}}, {1, {255, 252, 225}}});
    fillRamp(p, kGreen, {{0, {8, 30, 24}}, {0.3, {20, 80, 40}}, {0.6, {50, 150, 45}}, {0.85, {150, 215, 70}},
                         {1, {225, 245, 140}}});
    fillRamp(p, kPink, {{0, {70, 5, 45}}, {0.5, {225, 45, 145}}, {1, {255, 200, 235}}});
    fillRamp(p, kYellow, {{0, {100, 55, 0}}, {0.5, {240, 190, 20}}, {1, {255, 250, 185}}});
    fillRamp(p, kViolet, {{0, {35, 10, 80}}, {0.5, {130, 65, 215}}, {1, {225, 200, 255}}});
    fillRamp(p, kWhite, {{0, {70, 70, 110}}, {0.5, {200, 200, 230}}, {1, {255, 255, 255}}});
    fillRamp(p, kOrange, {{0, {100, 15, 5}}, {0.5, {245, 95, 25}}, {1, {255, 210, 130}}});
    fillRamp(p, kCentre, {{0, {45, 18, 5}}, {0.5, {170, 90, 20}}, {1, {255, 205, 60}}});
    fillRamp(p, kPeace, {{0, {95, 60, 125}}, {0.5, {195, 175, 225}}, {1, {255, 255, 255}}});
    return p;
}

class Canvas {
public:
    Canvas() : pixels_(kWidth * kHeight, 0) {}
    // Shade t in [0, 1] of a ramp, with 4x4 ordered dithering between neighbouring entries.
    void shade(int x, int y, Ramp ramp, double t) {
        static constexpr int bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
        const double threshold = (bayer[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0;
        const int step = std::clamp(static_cast<int>(clamp01(t) * (ramp.count - 1) + threshold), 0, ramp.count - 1);
        pixels_[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(ramp.first + step);
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

// Sun with the peace sign, centre in display units.
constexpr double kSunX = 160, kSunV = 100 * kAspect, kSunRadius = 44;
constexpr double kRingOuter = 37, kRingInner = 30, kBarHalf = 3.6;
// Rainbow arc around a point on the horizon.
constexpr double kBowX = 160, kBowV = 140 * kAspect, kBowInner = 97, kBowOuter = 137;

void paintSky(Canvas& c, int x, int y) {
    const double dx = x - kSunX, dv = y * kAspect - kSunV;
    const double d = std::sqrt(dx * dx + dv * dv);
    double t = y / 138.0;
    const double g = (d - kSunRadius) / 24.0;
    t += (1 - clamp01(t)) * 0.55 / (1 + g * g);
    // Soft sunburst rays.
    const double ray = angularWave(dx, dv, 20, 0.0);
    t += (ray > 0 ? 0.07 : -0.02) / (1 + (d / 140) * (d / 140));
    c.shade(x, y, kSky, t);
    // A few early stars where the sky is still dark.
    if (y < 70 && t < 0.4 && noise(x, y, 11) > 0.9965) c.shade(x, y, kWhite, 1.3 - y / 70.0);

    const double b = std::sqrt((x - kBowX) * (x - kBowX) + (y * kAspect - kBowV) * (y * kAspect - kBowV));
    if (b >= kBowInner && b < kBowOuter) c.shade(x, y, kRainbow, (kBowOuter - b) / (kBowOuter - kBowInner));
}

// Light on the peace sign comes from the upper left, as on a rounded enamel badge.
double tubeLight(double nx, double ny, double across) {
    const double nz = std::sqrt(std::max(0.0, 1 - across * across));
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const double diffuse = std::max(0.0, nx * across * lx + ny * across * ly + nz * lz);
    return 0.12 + 0.88 * diffuse;
}

// Distance and signed offset across a bar from the sun's centre along (ux, uv).
bool inBar(double dx, double dv, double ux, double uv, double halfWidth, double& across) {
    const double along = dx * ux + dv * uv;
    const double side = dx * uv - dv * ux;
    if (along < -halfWidth || along > kRingInner + 1 || side <= -halfWidth || side >= halfWidth) return false;
    across = side / halfWidth;
    return true;
}

void paintSun(Canvas& c, int x, int y) {
    const double dx = x - kSunX, dv = y * kAspect - kSunV;
    const double d = std::sqrt(dx * dx + dv * dv);
    if (d >= kSunRadius) return;
    c.shade(x, y, kSun, 1 - (d / kSunRadius) * (d / kSunRadius));

    // The peace sign: a ring, a vertical bar and two legs at 45 degrees below the centre.
    const double r = 0.70710678118654752;
    const double axes[4][2] = {{0, -1}, {0, 1}, {-r, r}, {r, r}};
    double across = 0;
    if (d >= kRingInner && d < kRingOuter) {
        const double mid = (kRingInner + kRingOuter) / 2, half = (kRingOuter - kRingInner) / 2;
        c.shade(x, y, kPeace, tubeLight(dx / d, dv / d, (d - mid) / half));
        return;
    }
    if (d < kRingInner + 1) {
        for (const auto& a : axes) {
            if (inBar(dx, dv, a[0], a[1], kBarHalf, across)) {
                c.shade(x, y, kPeace, tubeLight(a[1], -a[0], across));
                return;
            }
        }
    }
    // A dark rim around the sign keeps it crisp against the bright sun.
    const double rim = kBarHalf + 1.4;
    const bool nearRing = d >= kRingInner - 1.4 && d < kRingOuter + 1.4;
    bool nearBar = false;
    if (d < kRingInner + 1) {
        for (const auto& a : axes) nearBar = nearBar || inBar(dx, dv, a[0], a[1], rim, across);
    }
    if (nearRing || nearBar) c.shade(x, y, kCentre, 0.1);
}

double backHill(double x) { return 131 + 5 * sine(0.029 * x + 0.5) + 3.5 * sine(0.071 * x + 2.0) + 2 * sine(0.13 * x + 1); }
double frontHill(double x) { return 157 + 8 * sine(0.021 * x + 1.1) + 4 * sine(0.057 * x + 0.3) + 1.5 * sine(0.17 * x); }

void paintHills(Canvas& c, int x, int y) {
    const double grass = noise(x, y / 3, 7) - 0.5;
    const double front = y - frontHill(x);
    if (front >= 0) {
        double t = 0.92 - 0.6 * clamp01(front / 40) + 0.14 * grass;
        if (front < 1.5) t = 1;
        c.shade(x, y, kGreen, t);
        return;
    }
    const double back = y - backHill(x);
    if (back >= 0) {
        double t = 0.55 - 0.3 * clamp01(back / 22) + 0.08 * grass;
        if (back < 1.2) t = 0.8;
        c.shade(x, y, kGreen, t);
    }
}

struct Flower {
    double x, y;       // head centre, pixels
    double radius;     // display units
    int petals;
    Ramp colour;
    double narrow;     // 0.5 round petals, 1 and more thin ones
    double turn;       // petal rotation
    double bend;       // stem's sideways drift at the bottom, pixels
};

// Sorted back to front.
constexpr Flower kFlowers[] = {
    {300, 136, 11, 5, kPink, 0.5, 0.0, 3},     {92, 146, 10, 5, kYellow, 0.5, 0.7, -2},
    {54, 143, 38, 6, kPink, 0.5, 0.2, -9},     {270, 151, 34, 5, kViolet, 0.5, 0.6, 8},
    {16, 166, 14, 12, kYellow, 1.0, 0.3, 2},   {122, 171, 22, 13, kWhite, 1.2, 0.1, -5},
    {208, 174, 25, 6, kOrange, 0.5, 0.4, 6},   {165, 192, 17, 5, kYellow, 0.5, 0.9, 0},
    {306, 188, 15, 12, kWhite, 1.1, 0.5, -2},
};

double stemX(const Flower& f, double y) {
    const double k = (y - f.y) / (kHeight - f.y);
    return f.x + f.bend * k * k;
}

void paintStem(Canvas& c, const Flower& f, int x, int y) {
    if (y <= f.y) return;
    const double half = 1 + f.radius / 22;
    const double across = (x - stemX(f, y)) / half;
    if (across > -1 && across < 1) {
        c.shade(x, y, kGreen, 0.42 - 0.22 * across);
        return;
    }
    // One leaf below the head, on the side the stem drifts away from; small flowers have none.
    if (f.radius < 15) return;
    const double side = f.bend >= 0 ? -1 : 1;
    const double below = f.y + f.radius / kAspect;
    const double leafY = below + 0.4 * (kHeight - below);
    const double len = 1.1 * f.radius, wid = 0.42 * f.radius;
    const double ux = side * 0.8, uv = -0.6;
    const double bx = stemX(f, leafY) + ux * len / 2, bv = leafY * kAspect + uv * len / 2;
    const double px = x - bx, pv = y * kAspect - bv;
    const double along = (px * ux + pv * uv) / (len / 2), off = (px * uv - pv * ux) / (wid / 2);
    if (along * along + off * off < 1) {
        double t = 0.35 + 0.35 * (1 - along * along) + (off * side < 0 ? 0.15 : 0);
        if ((off > -0.1 && off < 0.1 && along > -0.8) || along * along + off * off > 0.72) t = 0.08;
        c.shade(x, y, kGreen, t);
    }
}

void paintHead(Canvas& c, const Flower& f, int x, int y) {
    const double dx = x - f.x, dv = (y - f.y) * kAspect;
    const double d = std::sqrt(dx * dx + dv * dv);
    const double core = 0.3 * f.radius;
    if (d < core) {
        double t = 0.95 - 0.55 * (d / core) + 0.3 * (noise(x, y, 3) - 0.5);
        if (dx + dv < -0.4 * core) t += 0.1;
        if (d > 0.85 * core) t = 0.08;
        c.shade(x, y, kCentre, t);
        return;
    }
    const double wave = angularWave(dx, dv, f.petals, f.petals * f.turn);
    const double midline = std::sqrt(std::max(0.0, (1 + wave) / 2));  // 1 on a petal's middle line
    double shape = f.narrow <= 0.5 ? std::sqrt(midline) : midline;
    if (f.narrow > 1) shape *= midline;
    const double reach = f.radius * (0.36 + 0.64 * shape);
    if (d >= reach) return;
    const double s = d / reach;
    double t = 0.2 + 0.55 * std::sqrt(midline) + 0.25 * (1 - s);
    if (s > 0.9 || midline < 0.12) t = 0.04;
    c.shade(x, y, f.colour, t);
}

std::vector<std::uint8_t> paint() {
    Canvas c;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            paintSky(c, x, y);
            paintSun(c, x, y);
            paintHills(c, x, y);
            for (const Flower& f : kFlowers) {
                paintStem(c, f, x, y);
                paintHead(c, f, x, y);
            }
        }
    return c.pixels();
}

std::vector<std::uint8_t> makeBitmap() {
    const Palette palette = makePalette();
    const std::vector<std::uint8_t> pixels = paint();
    return kukka::testing::BmpFile{
        .width = kWidth,
        .height = kHeight,
        .coloursUsed = 256,
        .colour = [&](int i) {
            const Rgb& rgb = palette[static_cast<std::size_t>(i)];
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
            return std::array<std::uint8_t, 4>{byte(rgb.b), byte(rgb.g), byte(rgb.r), 0};
        },
        .pixel = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; },
    }.build();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_picture OUTPUT.BMP\n");
        return 2;
    }
    const std::vector<std::uint8_t> bitmap = makeBitmap();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
    if (!file) {
        std::fprintf(stderr, "make_sample_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
