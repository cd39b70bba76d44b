// Picks the audio driver once, from what the machine has, before SDL looks: SDL's own search
// tries driver after driver (ALSA's among them, with its error lines and a hotplug thread that
// can stall the open), which on a machine without sound only costs time.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SdlAudioDriver {
public:
    struct Machine {
        bool known = true;        // false where the signs below mean nothing (not Linux)
        std::string requested;    // SDL_AUDIODRIVER, when set
        bool pipeWire = false;    // a PipeWire server's socket
        bool pulseAudio = false;  // a PulseAudio (or PipeWire's PulseAudio) server
        bool alsaDevice = false;  // a sound card's playback device
        bool ossDevice = false;
        std::vector<std::string> available;  // the drivers built into SDL
    };

    static Machine ThisMachine();
    // The driver to open: empty for SDL's own choice; none when nothing could play a sound.
    static std::optional<std::string> Choose(const Machine& machine);
};
