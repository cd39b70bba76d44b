#include "platform/sdl/SdlAudioDriver.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __linux__
namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::filesystem::path RuntimeFolder() {
    if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder) return folder;
    return std::filesystem::path("/run/user") / std::to_string(::getuid());
}

// A playback device of a sound card: /dev/snd/pcmC<card>D<device>p.
bool HasAlsaPlayback() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace
#endif

SdlAudioDriver::Machine SdlAudioDriver::ThisMachine() {
    Machine machine;
    if (const char* requested = std::getenv("SDL_AUDIODRIVER")) machine.requested = requested;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (const char* name = SDL_GetAudioDriver(i)) machine.available.emplace_back(name);
#ifdef __linux__
    const std::filesystem::path runtime = RuntimeFolder();
    machine.pipeWire = Set("PIPEWIRE_REMOTE") || Exists(runtime / "pipewire-0");
    machine.pulseAudio = Set("PULSE_SERVER") || Exists(runtime / "pulse" / "native") ||
                         Exists("/var/run/pulse/native");
    machine.alsaDevice = HasAlsaPlayback();
    machine.ossDevice = Exists("/dev/dsp");
#else
    machine.known = false;
#endif
    return machine;
}

std::optional<std::string> SdlAudioDriver::Choose(const Machine& machine) {
    if (!machine.requested.empty()) return machine.requested;
    if (!machine.known) return std::string();
    const auto has = [&machine](const char* name) {
        return std::find(machine.available.begin(), machine.available.end(), name) !=
               machine.available.end();
    };
    if (machine.pipeWire && has("pipewire")) return "pipewire";
    if (machine.pulseAudio && has("pulseaudio")) return "pulseaudio";
    if (machine.alsaDevice && has("alsa")) return "alsa";
    if (machine.ossDevice && has("dsp")) return "dsp";
    return std::nullopt;
}
