// The beep of line input: a short square-wave tone through SDL audio, or silence without a device.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/host.hpp"

namespace kukka::window {

class Beeper {
public:
    Beeper() = default;
    ~Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // A beep while one still sounds is dropped: a burst of refused keys gives one tone.
    void beep(Nanos now);
    // Stops SDL audio once the tone is over, so an idle program keeps no audio running.
    void service(Nanos now);
    std::optional<Nanos> nextService() const { return device_ != 0 ? std::optional<Nanos>(endsAt_) : std::nullopt; }

private:
    bool start();
    void stop();

    bool available_ = true;  // until audio fails to start
    std::uint32_t device_ = 0;
    Nanos endsAt_{0};
    std::vector<std::int16_t> tone_;
};

}  // namespace kukka::window
