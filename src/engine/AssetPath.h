// Finds the game's designer data files (data/*.json) at run time.
#pragma once

#include <filesystem>
#include <string_view>

// The folder comes from $WATERSORT_ASSETS_DIR when set, else the installed share/watersort
// beside the program's bin/ folder, else the build's data folder.
std::filesystem::path AssetsFolder();
std::filesystem::path AssetPath(std::string_view fileName);
