// SHA-1 and SHA-256 through OpenSSL's EVP interface.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Orin::Core::Architecture::WritableData {

class CryptoHash {
public:
    using Sha1Digest = std::array<std::uint8_t, 20>;
    using Sha256Digest = std::array<std::uint8_t, 32>;

    static Sha1Digest Sha1(std::span<const std::uint8_t> data);
    static Sha256Digest Sha256(std::span<const std::uint8_t> data);
    static std::string ToHex(std::span<const std::uint8_t> data);
};

}  // namespace Orin::Core::Architecture::WritableData
