// Default Host services that need no frontend.
#include "console/host.hpp"

#include <ctime>

namespace kukka {

// Supplies the default clocks: now counts steadily, while secondsSinceMidnight follows local wall
// time and can jump when that is set.
Nanos Host::now() {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

double Host::secondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm holds whole seconds only; 12:00:01.250 gives 43201.25.
    double fraction = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 1000.0;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace kukka
