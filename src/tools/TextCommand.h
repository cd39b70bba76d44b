// `text`: enciphers and deciphers configured texts (the store links) with the game's text key.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/ToolCommand.h"

class TextCommand {
public:
    static constexpr std::string_view Usage = "encrypt|decrypt TEXT [--key K]";
    static constexpr std::string_view Help =
        "  encrypt TEXT        print TEXT enciphered as the game reads it (Triple DES, Base64)\n"
        "  decrypt TEXT        print the clear text of an enciphered TEXT\n"
        "  --key K             the key, 16 or 24 bytes (default: data/text_cipher.json's)\n";

    // Prints the result on one line. A key that is not 16 or 24 bytes is a usage error (status
    // 2); a text that does not decipher under the key: one line on standard error, status 1.
    static int Run(std::span<const std::string> args, ToolIo& io);
};
