#include "flow/MString.h"

#include <optional>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "flow/TextCipher.h"
#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "puzzle/Random.h"

namespace {

std::optional<std::string>& Key() {
    struct KeyRun {
        std::optional<std::string> key;
    };
    return Orin::Core::RunContext::Current().Get<KeyRun>().key;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool Decrypts(const std::string& enciphered, const std::string& plain) {
    try {
        return TextCipher::Decrypt(enciphered, MString::encryptionKey()) == plain;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

const std::string& MString::encryptionKey() {
    if (!Key()) Key() = TextCipher::ReadKey(AssetPath(TextCipher::FileName));
    return *Key();
}

void MString::ResetEncryptionKey() {
    Key().reset();
}

std::string MString::Encrypt(const std::string&) {
    throw std::logic_error("MString::Encrypt is not implemented");
}

std::string MString::GetString() const {
    if (!useEncryption) return android;
    if (isDecrypted) return decryptedString;
    if (!Decrypts(android, originalAndroid)) throw std::runtime_error("Invalid string");
    decryptedString = originalAndroid;
    isDecrypted = true;
    return decryptedString;
}

bool MString::VerifyEncryption() const {
    if (!useEncryption) return true;
    const struct {
        const std::string& enciphered;
        const std::string& plain;
        const char* failure;
    } checks[] = {{iOS, originalIOS, "iOS encryption failed"},
                  {android, originalAndroid, "Android encryption failed"},
                  {defaultValue, originalDefaultValue, "DefaultValue encryption failed"}};
    for (const auto& check : checks) {
        if (Decrypts(check.enciphered, check.plain)) continue;
        Orin::Core::OrinLog::LogError(check.failure);
        return false;
    }
    return true;
}

void MString::TrimAllValues() {
    if (useEncryption) return;
    iOS = Trimmed(iOS);
    android = Trimmed(android);
    defaultValue = Trimmed(defaultValue);
}

const WeightedMString& WeightedMString::GetFromList(const std::vector<WeightedMString>& list) {
    if (list.empty()) throw std::invalid_argument("no weighted texts to pick from");
    float total = 0;
    for (const WeightedMString& item : list) total += item.weight;
    const float r = Random::Range(0.0f, total);
    float running = 0;
    for (const WeightedMString& item : list) {
        running += item.weight;
        if (running >= r) return item;
    }
    return list.back();
}
