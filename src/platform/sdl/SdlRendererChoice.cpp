/*
 * Picks between SDL's software and GPU renderers in two steps that keep no state: a first choice
 * from the program's request, the driver setting and a GPU flag, then a second look at the OpenGL
 * renderer's name once a renderer exists.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

SdlRendererChoice::Choice SdlRendererChoice::Before(bool softwareAsked,
                                                    std::string_view renderDriver, bool gpuDevice) {
    if (softwareAsked) return Choice::Software;
    if (!renderDriver.empty()) return Choice::Named;
    return gpuDevice ? Choice::Accelerated : Choice::Software;
}

// Without a string the test stops before IsSoftwareGl and the answer is false.
bool SdlRendererChoice::GiveUpAccelerated(std::optional<std::string_view> glRenderer) {
    return glRenderer && IsSoftwareGl(*glRenderer);
}

bool SdlRendererChoice::IsSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 6> software = {"llvmpipe",    "softpipe",
                                                          "swrast",      "software rasterizer",
                                                          "swiftshader", "microsoft basic render"};
    return std::any_of(software.begin(), software.end(), [&lower](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

bool SdlRendererChoice::HasGpuDevice(const std::filesystem::path& devRoot) {
#ifdef __linux__
    // With an error_code, a check that fails counts as a missing node instead of throwing.
    std::error_code error;
    for (const char* node : {"dri", "nvidia0", "nvidiactl", "dxg", "kgsl-3d0", "mali0"})
        if (std::filesystem::exists(devRoot / node, error)) return true;
    return false;
#else
    (void)devRoot;
    return true;
#endif
}
