// A small, well-mixed generator (splitmix64); the seed's bits pick the sequence.
#include "console/random.hpp"

#include <cstring>

namespace kukka {

void Random::randomize(double seed) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);  // std::bit_cast is not in every standard library yet
    state_ = bits ^ 0x9e3779b97f4a7c15ULL;
}

float Random::rnd() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // 24 random bits give a single in [0, 1) that never rounds up to 1.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

}  // namespace kukka
