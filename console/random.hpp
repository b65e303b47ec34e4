// The pseudo-random service: seeded once, singles in [0, 1).
#pragma once

#include <cstdint>

namespace kukka {

class Random {
public:
    void randomize(double seed);
    float rnd();

private:
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace kukka
