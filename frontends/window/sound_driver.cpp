// Looks for a running sound server or a bare sound card; nothing here opens a device.
#include "frontends/window/sound_driver.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace kukka::window {
namespace {

// Only looks at the file type and never connects; a missing path, a failed stat or a plain file of
// that name all give false.
bool isSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// stat follows links, so a link whose target is gone counts as absent.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A variable set to nothing counts as unset.
bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

SoundFacts gatherSoundFacts() {
    SoundFacts facts;
    facts.userChoseDriver = set("SDL_AUDIODRIVER");
    facts.pulseServerNamed = set("PULSE_SERVER");
    // Without an absolute path here both socket facts stay false.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
        facts.pulseSocket = isSocket(std::string(runtime) + "/pulse/native");
        facts.pipewireSocket = isSocket(std::string(runtime) + "/pipewire-0");
    }
    facts.soundCard = exists("/dev/snd/controlC0");
    // Debian's pulse and pipewire ALSA plugins put one of these in place.
    for (const char* conf : {"/etc/alsa/conf.d/99-pulse.conf", "/usr/share/alsa/alsa.conf.d/pulse.conf",
                             "/etc/alsa/conf.d/99-pipewire-default.conf",
                             "/usr/share/alsa/alsa.conf.d/99-pipewire-default.conf"})
        facts.alsaRoutesToPulse = facts.alsaRoutesToPulse || exists(conf);
    return facts;
}

// The first match wins, so the order is the preference: with both sockets present the answer is
// pulseaudio, and pipewire is reached only when its socket stands alone.
std::optional<std::string> chooseSoundDriver(const SoundFacts& facts) {
    if (facts.userChoseDriver) return std::string();
    if (facts.pulseServerNamed || facts.pulseSocket) return std::string("pulseaudio");
    if (facts.pipewireSocket) return std::string("pipewire");
    // With no server found, a card whose default device is routed to PulseAudio falls through to
    // silence, since opening it through ALSA would lead to the PulseAudio client after all.
    if (facts.soundCard && !facts.alsaRoutesToPulse) return std::string("alsa");
    return std::nullopt;
}

}  // namespace kukka::window
