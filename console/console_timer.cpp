// The clock: tick arithmetic, the timed wait for a key, the time of day.
#include <cmath>

#include "console/console.hpp"

namespace kukka {

std::int64_t sleepTicks(int seconds) {
    if (seconds <= 0) return 0;
    return 18LL * seconds + std::llround(seconds / 5.0);
}

Nanos ticksToNanos(std::int64_t ticks) {
    return Nanos(static_cast<std::int64_t>(std::llround(static_cast<double>(ticks) * kTickSeconds * 1e9)));
}

void Console::sleepSeconds(int seconds) {
    present();
    const Nanos start = host_.now();
    std::optional<Nanos> deadline;
    if (seconds > 0) deadline = start + ticksToNanos(sleepTicks(seconds));
    for (;;) {
        std::optional<KeyEvent> key = host_.waitEvent(deadline);
        if (!key) return;
        handleClose(*key);
        if (key->kind == KeyEvent::Kind::Modifier) return;
        enqueue(*key);
        // A key the host saw before the wait began was typed ahead; it does not end the wait.
        if (key->at >= start) return;
        present();  // a screen skipped while input waited is shown before the wait blocks
    }
}

float Console::timerSeconds() {
    const double seconds = host_.secondsSinceMidnight();
    return static_cast<float>(std::floor(seconds * 100.0) / 100.0);
}

}  // namespace kukka
