// `text`: enciphers and deciphers configured texts (the store links) with the game's text key.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/ToolCommand.h"

class TextCommand {
public:
    static constexpr std::string_view Usage = "encrypt|decrypt TEXT [--key K]";

    // Prints the result on one line. A key that is not 16 or 24 bytes is a usage error (status
    // 2); a text that does not decipher under the key: one line on standard error, status 1.
    static int Run(std::span<const std::string> args, ToolIo& io);
};
