// The beep's driver: a sound server's client only where a server runs, silence where nothing starts cleanly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontends/window/sound_driver.hpp"

namespace kukka::window {
namespace {

struct DriverCase {
    const char* name;
    SoundFacts facts;
    std::optional<std::string> driver;
};
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class SoundDriverTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(SoundDriverTest, PicksADriverThatWritesNothing) {
    EXPECT_EQ(chooseSoundDriver(GetParam().facts), GetParam().driver);
}

SoundFacts facts(bool user, bool named, bool pulse, bool pipewire, bool card, bool routed) {
    return {user, named, pulse, pipewire, card, routed};
}

const DriverCase kCases[] = {
    {"NothingAtAllIsSilence", facts(false, false, false, false, false, false), std::nullopt},
    {"TheUsersChoiceIsSdls", facts(true, false, false, false, false, false), std::string()},
    {"ARunningPulseServer", facts(false, false, true, false, true, true), std::string("pulseaudio")},
    {"ANamedPulseServer", facts(false, true, false, false, false, false), std::string("pulseaudio")},
    {"PipeWireWithoutItsPulseSocket", facts(false, false, false, true, false, false), std::string("pipewire")},
    {"ABareCard", facts(false, false, false, false, true, false), std::string("alsa")},
    // ALSA would hand the sound to a server's client, which with no server starts one of its own.
    {"ACardRoutedToAServerThatIsNotThere", facts(false, false, false, false, true, true), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Machines, SoundDriverTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kukka::window
