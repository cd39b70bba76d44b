#include "engine/AssetPath.h"

#include <cstdlib>
#include <system_error>

#ifndef WS_ASSETS_DIR
#define WS_ASSETS_DIR "data"
#endif
#ifndef WS_DATA_FROM_BIN
#define WS_DATA_FROM_BIN "../share/watersort"
#endif

namespace {

// An installed game's data: share/watersort beside the program's bin/ folder, wherever the tree
// was installed or moved to. Empty when the program does not run from such a tree.
std::filesystem::path InstalledFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder =
        (program.parent_path() / WS_DATA_FROM_BIN).lexically_normal();
    return std::filesystem::is_regular_file(folder / "app.json", error) ? folder
                                                                        : std::filesystem::path{};
#endif
}

}  // namespace

std::filesystem::path AssetsFolder() {
    const char* overridden = std::getenv("WATERSORT_ASSETS_DIR");
    if (overridden != nullptr && *overridden != '\0') return overridden;
    // The program's place does not change while it runs.
    static const std::filesystem::path installed = InstalledFolder();
    if (!installed.empty()) return installed;
    return WS_ASSETS_DIR;
}

std::filesystem::path AssetPath(std::string_view fileName) {
    return AssetsFolder() / fileName;
}
