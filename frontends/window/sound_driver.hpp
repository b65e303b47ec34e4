// Which of SDL's sound drivers the beep may use: only one whose start writes nothing.
#pragma once

#include <optional>
#include <string>

namespace kukka::window {

// What the machine shows of its sound, gathered without starting any of it.
struct SoundFacts {
    bool userChoseDriver = false;   // SDL_AUDIODRIVER is set: SDL follows it
    bool pulseServerNamed = false;  // PULSE_SERVER is set
    bool pulseSocket = false;       // $XDG_RUNTIME_DIR/pulse/native: a PulseAudio or PipeWire server runs
    bool pipewireSocket = false;    // $XDG_RUNTIME_DIR/pipewire-0
    bool soundCard = false;         // /dev/snd/controlC0
    bool alsaRoutesToPulse = false; // ALSA's configuration sends its default device to PulseAudio
};

SoundFacts gatherSoundFacts();

// The driver to ask SDL for; an empty string leaves SDL's own choice (the user's); nullopt
// means silence. The sound server's client, with no server to talk to, starts one of its
// own and leaves folders, sockets and links behind: it is used only when a server runs.
std::optional<std::string> chooseSoundDriver(const SoundFacts& facts);

}  // namespace kukka::window
