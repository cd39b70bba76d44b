// Finds, creates and checks the folder where the game keeps its saves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class DataFolder {
public:
    // The application identifier from data/app.json ("applicationIdentifier").
    static std::string ApplicationIdentifier();

    // --data-dir wins; then $XDG_DATA_HOME/<app id> (absolute paths only, as XDG asks), then
    // $HOME/.local/share/<app id>. Throws when none of them can be formed.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& dataDirOption);

    // Removes "--data-dir D" or "--data-dir=D" from args and returns D. Throws when D is missing.
    static std::optional<std::filesystem::path> TakeDataDirOption(std::vector<std::string>& args);

    // Creates the folder when missing and checks that it is a writable folder; the error names
    // the path and the cause.
    static void Prepare(const std::filesystem::path& folder);

    // What every main() does: take --data-dir from args, resolve, and hand the folder to
    // PersistentFileHelper (created on first use).
    static std::filesystem::path Setup(std::vector<std::string>& args);
};
