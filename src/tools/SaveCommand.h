// `save`: shows the player record, and decrypts or encrypts save files for maintainers.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/ToolCommand.h"

class SaveCommand {
public:
    static constexpr std::string_view Usage =
        "show [--data-dir D] | decrypt IN OUT [--password P] [--salt S] | encrypt IN OUT "
        "[--password P] [--salt S]";
    static constexpr std::string_view Help =
        "  show                print the stored player record as JSON (read-only)\n"
        "  decrypt IN OUT      write the clear form of the save file IN to OUT\n"
        "  encrypt IN OUT      write the enciphered form of IN to OUT\n"
        "  --data-dir D        the existing data folder to read (default: the game's)\n"
        "  --password P        the save password (default: data/player_data_object.json's)\n"
        "  --salt S            the cipher's salt (default: data/save_settings.json's)\n";

    // A file that cannot be read, decrypted or written: one line on standard error, status 1,
    // and OUT untouched.
    static int Run(std::span<const std::string> args, ToolIo& io);
};
