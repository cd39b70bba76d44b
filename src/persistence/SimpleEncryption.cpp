#include "persistence/SimpleEncryption.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "framework/RunContext.h"
#include "persistence/CryptoHash.h"

namespace Orin::Core::Architecture::WritableData {
namespace {

constexpr int KeyDerivationApplications = 99;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Bytes RunCipher(const Bytes& input, const Bytes& key, const Bytes& iv, bool encrypt) {
    if (key.size() != 32) throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (iv.size() != 16) throw std::invalid_argument("AES-CBC needs a 16-byte IV");
    if (!encrypt && (input.empty() || input.size() % 16 != 0))
        throw std::runtime_error("cannot decrypt: the data is not a whole number of cipher blocks");

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("OpenSSL cannot create a cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1)
        throw std::runtime_error("OpenSSL cannot start AES-256-CBC");

    Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        throw std::runtime_error(encrypt ? "cannot encrypt"
                                         : "cannot decrypt: wrong password or damaged data");
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        throw std::runtime_error(encrypt ? "cannot encrypt"
                                         : "cannot decrypt: wrong password or damaged data");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string LoadConfiguredSalt() {
    const auto path = AssetPath("save_settings.json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::string salt;
    try {
        salt = nlohmann::json::parse(in).at("salt").get<std::string>();
        SimpleEncryption::CheckSalt(salt);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read the salt from " + path.string() + ": " + e.what());
    }
    return salt;
}

std::optional<std::string>& ConfiguredSalt() {
    struct SaltRun {
        std::optional<std::string> salt;
    };
    return Orin::Core::RunContext::Current().Get<SaltRun>().salt;
}

}  // namespace

SimpleEncryption::KeyAndIV SimpleEncryption::DeriveKeyAndIV(std::string_view password,
                                                            std::string_view salt) {
    CheckSalt(salt);
    Bytes seed(AsBytes(password).begin(), AsBytes(password).end());
    seed.insert(seed.end(), AsBytes(salt).begin(), AsBytes(salt).end());

    CryptoHash::Sha1Digest base = CryptoHash::Sha1(seed);
    for (int i = 1; i < KeyDerivationApplications; ++i) base = CryptoHash::Sha1(base);

    auto block = [&base](int k) {
        if (k == 0) return CryptoHash::Sha1(base);
        const std::string prefix = std::to_string(k);
        Bytes input(prefix.begin(), prefix.end());
        input.insert(input.end(), base.begin(), base.end());
        return CryptoHash::Sha1(input);
    };
    const auto t0 = block(0);
    const auto t1 = block(1);
    const auto t2 = block(2);

    KeyAndIV result{};
    std::copy(t0.begin(), t0.end(), result.key.begin());
    std::copy(t1.begin(), t1.begin() + 12, result.key.begin() + 20);
    std::copy(t0.begin() + 8, t0.begin() + 16, result.iv.begin());
    std::copy(t2.begin(), t2.begin() + 8, result.iv.begin() + 8);
    return result;
}

Bytes SimpleEncryption::Encrypt(const Bytes& clearData, std::string_view password,
                                std::string_view salt) {
    const auto derived = DeriveKeyAndIV(password, salt);
    return Encrypt(clearData, Bytes(derived.key.begin(), derived.key.end()),
                   Bytes(derived.iv.begin(), derived.iv.end()));
}

Bytes SimpleEncryption::Decrypt(const Bytes& cipherData, std::string_view password,
                                std::string_view salt) {
    const auto derived = DeriveKeyAndIV(password, salt);
    return Decrypt(cipherData, Bytes(derived.key.begin(), derived.key.end()),
                   Bytes(derived.iv.begin(), derived.iv.end()));
}

Bytes SimpleEncryption::Encrypt(const Bytes& clearData, std::string_view password) {
    return Encrypt(clearData, password, Salt());
}

Bytes SimpleEncryption::Decrypt(const Bytes& cipherData, std::string_view password) {
    return Decrypt(cipherData, password, Salt());
}

Bytes SimpleEncryption::Encrypt(const Bytes& clearData, const Bytes& key, const Bytes& iv) {
    return RunCipher(clearData, key, iv, true);
}

Bytes SimpleEncryption::Decrypt(const Bytes& cipherData, const Bytes& key, const Bytes& iv) {
    return RunCipher(cipherData, key, iv, false);
}

const std::string& SimpleEncryption::Salt() {
    auto& salt = ConfiguredSalt();
    if (!salt) salt = LoadConfiguredSalt();
    return *salt;
}

void SimpleEncryption::SetSalt(std::string salt) {
    CheckSalt(salt);
    ConfiguredSalt() = std::move(salt);
}

void SimpleEncryption::CheckSalt(std::string_view salt) {
    bool printable = salt.size() == SaltLength;
    for (char c : salt) printable = printable && c >= 0x20 && c <= 0x7E;
    if (!printable) throw std::invalid_argument("the salt must be 13 printable ASCII characters");
}

}  // namespace Orin::Core::Architecture::WritableData
