// Square-wave beep through a queued SDL audio device opened only while it sounds.
#include "frontends/window/beeper.hpp"

#include <SDL.h>

#include <chrono>
#include <vector>

namespace kukka::window {

namespace {
constexpr int kToneHz = 896;  // the PC speaker's beep
constexpr std::chrono::milliseconds kToneLength{180};
// Time for the device to play out what was queued before it is closed.
constexpr std::chrono::milliseconds kDrainMargin{250};
constexpr Sint16 kAmplitude = 6000;
}  // namespace

Beeper::Beeper() { available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

Beeper::~Beeper() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::beep(Nanos now) {
    if (!available_ || (device_ != 0 && now < endsAt_)) return;
    if (device_ == 0) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            available_ = false;  // no sound device: the program carries on silently
            return;
        }
        const int rate = have.freq > 0 ? have.freq : want.freq;
        const auto samples = static_cast<std::size_t>(rate) * static_cast<std::size_t>(kToneLength.count()) / 1000;
        const auto halfPeriod = static_cast<std::size_t>(rate / (2 * kToneHz));
        tone_.assign(samples, 0);
        for (std::size_t i = 0; i < samples; ++i)
            tone_[i] = (i / (halfPeriod > 0 ? halfPeriod : 1)) % 2 == 0 ? kAmplitude : static_cast<Sint16>(-kAmplitude);
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(Sint16)));
    endsAt_ = now + kToneLength + kDrainMargin;
}

void Beeper::service(Nanos now) {
    if (device_ == 0 || now < endsAt_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace kukka::window
