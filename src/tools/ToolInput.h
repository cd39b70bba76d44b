// Reads the tool's inputs with a size cap: a folder, an endless device or a huge file is one
// clear error, never a crash or a memory blow-up.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ToolInput {

// A level is a few hundred bytes; a megabyte is far beyond any real one.
inline constexpr std::size_t MaxLevelBytes = 1024 * 1024;
// A save file holds one player record: kilobytes, even with every theme and skin unlocked.
inline constexpr std::size_t MaxSaveFileBytes = 16 * 1024 * 1024;

// The whole stream; throws std::runtime_error starting with `name` when it cannot be read or
// holds more than `maxBytes`.
inline std::string Read(std::istream& in, std::size_t maxBytes, const std::string& name) {
    std::string text;
    char chunk[16 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > maxBytes - text.size())
            throw std::runtime_error(name + ": larger than " + std::to_string(maxBytes) + " bytes");
        text.append(chunk, got);
    }
    if (in.bad() || !in.eof()) throw std::runtime_error(name + ": cannot be read");
    return text;
}

// The whole file, as above; a missing file or a folder is an error naming the path.
inline std::string ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw std::runtime_error(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    return Read(in, maxBytes, path.string());
}

}  // namespace ToolInput
