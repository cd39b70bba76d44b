// Which of SDL's renderers the window gets. A GPU renderer only pays where there is a GPU: on a
// machine whose only OpenGL is Mesa's software rasteriser, SDL's OpenGL renderer costs three to
// four times the CPU of SDL's software renderer drawing straight to the window's surface, and
// 100 MB more. SDL_RENDER_DRIVER, when set, decides instead.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

class SdlRendererChoice {
public:
    enum class Choice {
        Software,     // SDL's software renderer on the window's own surface, no OpenGL
        Accelerated,  // SDL's best GPU renderer
        Named,        // the one SDL_RENDER_DRIVER names
    };

    // Before any renderer exists: the software one when asked for or when the machine has no
    // GPU device to run one on; SDL_RENDER_DRIVER (renderDriver, empty when unset) wins over
    // the guess but not over a software renderer asked for by the program.
    static Choice Before(bool softwareAsked, std::string_view renderDriver, bool gpuDevice);

    // After a GPU renderer was made: whether to give it up for the software one, from its
    // OpenGL renderer string (none where it is not an OpenGL renderer).
    static bool GiveUpAccelerated(std::optional<std::string_view> glRenderer);

    // Mesa's llvmpipe, softpipe and swrast, and the other known CPU rasterisers.
    static bool IsSoftwareGl(std::string_view glRenderer);

    // A device node a GPU driver would use, under devRoot (/dev): DRM nodes, NVIDIA's, WSL's.
    // Where the system keeps no such nodes (not Linux), assume there may be a GPU.
    static bool HasGpuDevice(const std::filesystem::path& devRoot = "/dev");
};
