// The core's number entries and seeded sequence, checked where GoogleTest is not: the browser build under node.
#include <cstdio>

#include "console/line_parse.hpp"
#include "console/random.hpp"
#include "tests/console/line_parse_cases.hpp"

// Runs the shared number entries through the parser, then compares the first draws of a seeded
// generator with the expected ones; a single mismatch makes the exit status 1.
int main() {
    using namespace kukka;
    int passed = 0, failed = 0;
    for (const cases::NumberCase& c : cases::kNumberEntries) {
        const NumberEntry e = parseNumberEntry(c.line);
        // The value counts only where the case expects Ok.
        if (e.status == c.status && (c.status != NumberEntry::Status::Ok || e.value == c.value)) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAILED: \"%s\" gave status %d value %d, not %d %d\n", c.line, static_cast<int>(e.status),
                        e.value, static_cast<int>(c.status), c.value);
        }
    }
    Random r;
    r.randomize(cases::kRandomSeed);
    for (long bits : cases::kRandomFirstBits) {
        const float x = r.rnd();
        // Scaling by 2^24 is exact in a float, so plain equality is enough: a draw of 0.5 must
        // match 8388608.
        if (x * 16777216.0f == static_cast<float>(bits)) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAILED: the seeded sequence gave %.9g, not %ld / 2^24\n", static_cast<double>(x), bits);
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
