// The save-file cipher: a password-derived key and IV, AES-256-CBC with PKCS#7 padding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/Bytes.h"

namespace Orin::Core::Architecture::WritableData {

class SimpleEncryption {
public:
    static constexpr std::size_t SaltLength = 13;

    struct KeyAndIV {
        std::array<std::uint8_t, 32> key;
        std::array<std::uint8_t, 16> iv;
    };

    // Password-based: derive the key and IV (with the configured salt unless one is given),
    // then run the cipher. Decrypt throws when the padding does not check out.
    static Bytes Encrypt(const Bytes& clearData, std::string_view password);
    static Bytes Decrypt(const Bytes& cipherData, std::string_view password);
    static Bytes Encrypt(const Bytes& clearData, std::string_view password, std::string_view salt);
    static Bytes Decrypt(const Bytes& cipherData, std::string_view password, std::string_view salt);

    // The cipher alone.
    static Bytes Encrypt(const Bytes& clearData, const Bytes& key, const Bytes& iv);
    static Bytes Decrypt(const Bytes& cipherData, const Bytes& key, const Bytes& iv);

    // 99 SHA-1 rounds over password and salt give B; key = T0 + T1[0..12),
    // IV = T0[8..16) + T2[0..8), where T0 = SHA-1(B) and Tk = SHA-1("k" + B).
    static KeyAndIV DeriveKeyAndIV(std::string_view password, std::string_view salt);

    // The salt of this build, read once from data/save_settings.json ("salt").
    static const std::string& Salt();
    // Replaces the configured salt for this run (tests and the save tool).
    static void SetSalt(std::string salt);
    // Throws unless the salt is 13 printable ASCII characters.
    static void CheckSalt(std::string_view salt);
};

}  // namespace Orin::Core::Architecture::WritableData
