#include "persistence/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/AssetPath.h"
#include "persistence/PersistentFileHelper.h"

std::string DataFolder::ApplicationIdentifier() {
    const std::filesystem::path path = AssetPath("app.json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
    try {
        const auto settings = nlohmann::json::parse(in);
        auto id = settings.at("applicationIdentifier").get<std::string>();
        if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..")
            throw std::runtime_error("applicationIdentifier is not a folder name");
        return id;
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read " + path.string() + ": " + e.what());
    }
}

std::filesystem::path DataFolder::Resolve(
    const std::optional<std::filesystem::path>& dataDirOption) {
    if (dataDirOption) return *dataDirOption;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / ApplicationIdentifier();
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / ApplicationIdentifier();
    throw std::runtime_error(
        "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

std::optional<std::filesystem::path> DataFolder::TakeDataDirOption(std::vector<std::string>& args) {
    static constexpr std::string_view option = "--data-dir";
    std::optional<std::filesystem::path> value;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == option) {
            if (std::next(it) == args.end() || std::next(it)->empty())
                throw std::runtime_error("--data-dir needs a folder");
            value = *std::next(it);
            it = args.erase(it, std::next(it, 2));
        } else if (it->starts_with(std::string(option) + "=")) {
            value = it->substr(option.size() + 1);
            if (value->empty()) throw std::runtime_error("--data-dir needs a folder");
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    return value;
}

void DataFolder::Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 error.message());
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("the data folder " + folder.string() + " is not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("the data folder " + folder.string() +
                                 " is not writable: " + std::strerror(errno));
}

std::filesystem::path DataFolder::Setup(std::vector<std::string>& args) {
    auto folder = Resolve(TakeDataDirOption(args));
    Orin::Core::Architecture::WritableData::PersistentFileHelper::SetDataFolder(folder);
    return folder;
}
