#include "flow/TextCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Bytes = std::vector<unsigned char>;

const EVP_CIPHER* CipherFor(std::string_view key) {
    // Two-key and three-key Triple DES, as the texts' preparers may use either.
    if (key.size() == 16) return EVP_des_ede_ecb();
    if (key.size() == 24) return EVP_des_ede3_ecb();
    throw std::invalid_argument("the text key must be 16 or 24 bytes, not " +
                                std::to_string(key.size()));
}

Bytes Run(const Bytes& input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot set up the text cipher");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot set up the text cipher");
    Bytes out(input.size() + 8);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error("the text does not decipher under this key");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string ToBase64(const Bytes& data) {
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                       static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

Bytes FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) throw std::runtime_error("the text is not Base64");
    Bytes out(text.size() / 4 * 3);
    const int length =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0) throw std::runtime_error("the text is not Base64");
    // The decoder counts the padding as zero bytes.
    std::size_t padding = 0;
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
    if (padding > 2) throw std::runtime_error("the text is not Base64");
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

}  // namespace

std::string TextCipher::Encrypt(std::string_view plain, std::string_view key) {
    return ToBase64(Run(Bytes(plain.begin(), plain.end()), key, true));
}

std::string TextCipher::Decrypt(std::string_view base64, std::string_view key) {
    CipherFor(key);
    const Bytes clear = Run(FromBase64(base64), key, false);
    return {clear.begin(), clear.end()};
}

namespace {

// The key pieces joined: texts as they are, whole numbers in decimal.
std::string JoinedKey(const nlohmann::json& pieces) {
    std::string key;
    for (const auto& piece : pieces)
        key +=
            piece.is_string() ? piece.get<std::string>() : std::to_string(piece.get<long long>());
    return key;
}

}  // namespace

const DataSchema& TextCipher::Schema() {
    static const DataSchema schema{
        {{"encryptionKeyPieces",
          DataRule::List(1, 64).Where("must hold texts and whole numbers only",
                                      [](const nlohmann::json& pieces) {
                                          for (const auto& piece : pieces)
                                              if (!piece.is_string() && !piece.is_number_integer())
                                                  return false;
                                          return true;
                                      })}},
        [](const nlohmann::json& doc) {
            const std::size_t size = JoinedKey(doc.at("encryptionKeyPieces")).size();
            if (size != 16 && size != 24)
                throw DataFileError(
                    std::string(FileName), "encryptionKeyPieces",
                    "must join into a key of 16 or 24 bytes, not " + std::to_string(size));
        }};
    return schema;
}

std::string TextCipher::ReadKey(const std::filesystem::path& file) {
    return JoinedKey(Schema().ReadFile(file).at("encryptionKeyPieces"));
}
