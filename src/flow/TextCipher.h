// The cipher of configured texts: Triple DES in ECB mode with PKCS7 padding, Base64 outside.
// The key comes from data/text_cipher.json, joined from its pieces on first use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/DataSchema.h"

class TextCipher {
public:
    static constexpr std::string_view FileName = "text_cipher.json";

    // std::invalid_argument when the key is not 16 or 24 bytes.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    // std::runtime_error when the text is not Base64 or does not decipher under the key.
    static std::string Decrypt(std::string_view base64, std::string_view key);

    // The settings file: "encryptionKeyPieces", texts and whole numbers that join into 16 or
    // 24 bytes.
    static const DataSchema& Schema();
    // The configured key, joined from its pieces. DataFileError naming the file when it is
    // missing or unfit.
    static std::string ReadKey(const std::filesystem::path& file);
};
