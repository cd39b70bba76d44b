/*
 * Checks the decisions behind the choice of an SDL renderer: which kind to try given the request
 * and the devices present, whether an OpenGL renderer string means giving up acceleration, and
 * whether a folder holds GPU device nodes. The first two are tables, so a new case is a new row;
 * the last is built on Linux only and works on a temporary folder.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Choice = SdlRendererChoice::Choice;

TEST(SdlRendererChoice, GlRendererStringsDecideWhetherTheGpuRendererStays) {
    struct Case {
        std::optional<std::string> glRenderer;
        bool giveUp;
    };
    // Matching ignores case, as the LLVMPIPE row shows, and cannot rest on "LLVM" alone: the
    // Radeon string mentions LLVM 15.0.6 and is kept.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"Apple M1", false},
        {"Mali-G78", false},
        {"D3D12 (NVIDIA GeForce RTX 3070)", false},
        {"", false},
        {std::nullopt, false},  // not an OpenGL renderer (Direct3D, Metal): kept
    };
    for (const Case& c : cases) {
        // The view points into the string owned by c, which outlives the call.
        const auto view =
            c.glRenderer ? std::optional<std::string_view>(*c.glRenderer) : std::nullopt;
        EXPECT_EQ(SdlRendererChoice::GiveUpAccelerated(view), c.giveUp)
            << c.glRenderer.value_or("(none)");
    }
}

TEST(SdlRendererChoice, AskedSoftwareThenTheNamedDriverThenTheDevices) {
    struct Case {
        bool softwareAsked;
        const char* driver;
        bool gpuDevice;
        Choice choice;
    };
    // A request for software beats a named "opengl", and a named "opengl" stands even when no GPU
    // device was found.
    const Case cases[] = {
        {true, "", true, Choice::Software},      {true, "opengl", true, Choice::Software},
        {false, "opengl", false, Choice::Named}, {false, "software", true, Choice::Named},
        {false, "", true, Choice::Accelerated},  {false, "", false, Choice::Software},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlRendererChoice::Before(c.softwareAsked, c.driver, c.gpuDevice), c.choice)
            << c.softwareAsked << " '" << c.driver << "' " << c.gpuDevice;
}

#ifdef __linux__
TEST(SdlRendererChoice, GpuDeviceNodesAreLookedForUnderTheDeviceFolder) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("ws-renderer-choice-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::ofstream(root / "null") << "";
    EXPECT_FALSE(SdlRendererChoice::HasGpuDevice(root));
    std::filesystem::create_directories(root / "dri");
    EXPECT_TRUE(SdlRendererChoice::HasGpuDevice(root));
    // With dri gone, only the nvidia0 node can make the next check true.
    std::filesystem::remove_all(root / "dri");
    std::ofstream(root / "nvidia0") << "";
    EXPECT_TRUE(SdlRendererChoice::HasGpuDevice(root));
    std::filesystem::remove_all(root);
}
#endif

}  // namespace
