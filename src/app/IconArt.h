// The controls' icons: one vector picture a control in data/icons/ (NAME.svg), read once at
// start, so a designer redraws a control by editing its file and a missing or broken file stops
// the start with one line naming it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/VectorArt.h"

class IconArt {
public:
    static constexpr const char* Folder = "icons";
    // Every icon the screens draw.
    static const std::vector<std::string>& Names();

    // Reads every named icon under folder; throws DataFileError for the first it cannot read.
    static IconArt ReadFrom(const std::filesystem::path& folder);
    // The game's icons from its data folder, read on first use (its fault kept and thrown again).
    static const IconArt& Shared();

    // The named icon; throws std::out_of_range for a name not in Names().
    std::shared_ptr<const VectorArt> Get(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<const VectorArt>> icons_;
};
