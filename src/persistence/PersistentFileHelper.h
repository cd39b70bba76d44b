// Files by name in the game's persistent data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Bytes.h"

namespace Orin::Core::Architecture::WritableData {

class PersistentFileHelper {
public:
    // Set once per run (from --data-dir or the XDG default); the folder is created on first use.
    static void SetDataFolder(std::filesystem::path folder);
    // The folder, resolved from the environment when none was set; created and checked here.
    static const std::filesystem::path& DataFolder();

    static void SaveFile(const Bytes& bytes, std::string_view fileName, bool keepBackup = false);
    static Bytes LoadFile(std::string_view fileName);
    static bool FileExist(std::string_view fileName);
    static void DeleteFile(std::string_view fileName);
    static std::string GetPath(std::string_view fileName);

    static std::string GetBackupPath(std::string_view fileName);
    static Bytes LoadBackupFile(std::string_view fileName);
    static std::optional<std::filesystem::path> MoveAside(std::string_view fileName);
    static std::optional<std::filesystem::path> CopyAside(std::string_view fileName);
};

}  // namespace Orin::Core::Architecture::WritableData
