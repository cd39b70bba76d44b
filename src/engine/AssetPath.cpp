#include "engine/AssetPath.h"

#include <cstdlib>

#ifndef WS_ASSETS_DIR
#define WS_ASSETS_DIR "data"
#endif

std::filesystem::path AssetsFolder() {
    const char* overridden = std::getenv("WATERSORT_ASSETS_DIR");
    if (overridden != nullptr && *overridden != '\0') return overridden;
    return WS_ASSETS_DIR;
}

std::filesystem::path AssetPath(std::string_view fileName) {
    return AssetsFolder() / fileName;
}
