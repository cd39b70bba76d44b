// The designer data files and their checks, run at start before any scene is built: a bad file
// stops the game with one line naming the file, the key and the rule, never a blank or hung game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataSchema.h"

class DesignerData {
public:
    struct File {
        std::string name;  // in the data folder
        DataSchema schema;
    };

    // Every designer file, in the order they are checked. remote_config.json is not here: it
    // stands in for a remote document and its reader falls back on the last good values.
    static const std::vector<File>& Files();

    // Throws DataFileError for the first file under folder that breaks its schema, or the first
    // icon (icons/NAME.svg) that is missing or cannot be read.
    static void Validate(const std::filesystem::path& folder);
    // Validates the game's data folder and loads the skin art and icons, which views read when
    // they draw, so a fault in them is found now, once.
    static void CheckAtStart();
};
