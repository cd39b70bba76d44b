#include "persistence/CryptoHash.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Orin::Core::Architecture::WritableData {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* type, std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, type, nullptr) != 1 ||
        length != N)
        throw std::runtime_error("OpenSSL digest failed");
    return out;
}

}  // namespace

CryptoHash::Sha1Digest CryptoHash::Sha1(std::span<const std::uint8_t> data) {
    return Digest<20>(EVP_sha1(), data);
}

CryptoHash::Sha256Digest CryptoHash::Sha256(std::span<const std::uint8_t> data) {
    return Digest<32>(EVP_sha256(), data);
}

std::string CryptoHash::ToHex(std::span<const std::uint8_t> data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xF]);
    }
    return hex;
}

}  // namespace Orin::Core::Architecture::WritableData
