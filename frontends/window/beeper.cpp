// Square-wave beep through SDL audio, started only while a tone sounds.
#include "frontends/window/beeper.hpp"

#include "frontends/window/quiet_stderr.hpp"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

#include "frontends/window/sound_driver.hpp"

namespace kukka::window {

namespace {
constexpr int kToneHz = 896;  // the PC speaker's beep
constexpr std::chrono::milliseconds kToneLength{180};
// Time for the device to play out what was queued before it is closed.
constexpr std::chrono::milliseconds kDrainMargin{250};
constexpr Sint16 kAmplitude = 6000;
}  // namespace

Beeper::~Beeper() { stop(); }

void Beeper::beep(Nanos now) {
    if (!available_ || (device_ != 0 && now < endsAt_)) return;
    if (device_ == 0 && !start()) {
        available_ = false;  // no sound: the program carries on silently
        return;
    }
    SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(Sint16)));
    endsAt_ = now + kToneLength + kDrainMargin;
}

void Beeper::service(Nanos now) {
    if (device_ != 0 && now >= endsAt_) stop();
}

// SDL audio is started apart from the video, so its failure leaves the window alone.
bool Beeper::start() {
    const std::optional<std::string> driver = chooseSoundDriver(gatherSoundFacts());
    if (!driver) return false;  // no driver that starts cleanly: silence
    if (!driver->empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver->c_str());
    // A sound library's complaints while it starts are not the program's: silence is no error.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const int rate = have.freq > 0 ? have.freq : want.freq;
    const auto samples = static_cast<std::size_t>(rate) * static_cast<std::size_t>(kToneLength.count()) / 1000;
    const auto halfPeriod = static_cast<std::size_t>(rate / (2 * kToneHz));
    tone_.assign(samples, 0);
    for (std::size_t i = 0; i < samples; ++i)
        tone_[i] = (i / (halfPeriod > 0 ? halfPeriod : 1)) % 2 == 0 ? kAmplitude : static_cast<Sint16>(-kAmplitude);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Audio, device and its hot-plug watcher all go: an idle program keeps no thread awake.
void Beeper::stop() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kukka::window
