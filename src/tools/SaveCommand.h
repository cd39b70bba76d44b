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

    // A file that cannot be read, decrypted or written: one line on standard error, status 1,
    // and OUT untouched.
    static int Run(std::span<const std::string> args, ToolIo& io);
};
