// A configured text with a value per platform, optionally kept enciphered in the data.
#pragma once

#include <string>
#include <vector>

class MString {
public:
    std::string iOS;
    std::string android;
    std::string defaultValue;
    bool useEncryption = false;
    // The plain texts, to check that decryption gives them back.
    std::string originalIOS;
    std::string originalAndroid;
    std::string originalDefaultValue;

    // The text this platform reads; with encryption, std::runtime_error("Invalid string") when
    // the enciphered text does not give back its plain one.
    std::string GetString() const;
    operator std::string() const { return GetString(); }

    bool VerifyEncryption() const;
    void TrimAllValues();

    // Texts are enciphered outside the game (watersort-tool text encrypt).
    static std::string Encrypt(const std::string& plain);
    // The key, read from data/ on first use and kept for the run.
    static const std::string& encryptionKey();
    // Forgets the key, so the next use reads it again (tests change the data folder).
    static void ResetEncryptionKey();

private:
    mutable std::string decryptedString;
    mutable bool isDecrypted = false;
};

struct WeightedMString {
    std::string name;
    float weight = 0;
    MString value;

    // A pick by weight; std::invalid_argument for an empty list.
    static const WeightedMString& GetFromList(const std::vector<WeightedMString>& list);
};
