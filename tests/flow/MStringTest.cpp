// Configured texts against the openssl command line as an independent Triple DES, and the rules
// around a text that does not decipher.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "flow/MString.h"
#include "flow/TextCipher.h"
#include "framework/OrinLog.h"

namespace {

std::string Shell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string OpensslEncrypt(const std::string& plain, const std::string& key) {
    const char* cipher = key.size() == 16 ? "-des-ede" : "-des-ede3";
    return Shell("printf '%s' '" + plain + "' | openssl enc " + cipher + " -K " + Hex(key) +
                 " -nosalt -base64 -A");
}

std::string OpensslDecrypt(const std::string& base64, const std::string& key) {
    const char* cipher = key.size() == 16 ? "-des-ede" : "-des-ede3";
    return Shell("printf '%s' '" + base64 + "' | openssl enc -d " + cipher + " -K " + Hex(key) +
                 " -nosalt -base64 -A");
}

MString Enciphered(const std::string& plain) {
    MString text;
    text.useEncryption = true;
    text.iOS = text.android = text.defaultValue = OpensslEncrypt(plain, MString::encryptionKey());
    text.originalIOS = text.originalAndroid = text.originalDefaultValue = plain;
    return text;
}

// Empty, shorter than a block, exactly one block (a whole padding block follows), longer, UTF-8.
const std::vector<std::string> Texts = {"", "abc", "8bytes!!", "market://details?id=com.orin",
                                        "Wasser sortieren – üß"};

TEST(MStringTest, DeciphersWhatOpensslEnciphersAndTheReverse) {
    const std::vector<std::string> keys = {MString::encryptionKey(), "0123456789abcdef",
                                           "zyxwvutsrqponmlkjihgfedc"};
    for (const std::string& key : keys) {
        for (const std::string& plain : Texts) {
            SCOPED_TRACE("key of " + std::to_string(key.size()) + " bytes, text '" + plain + "'");
            EXPECT_EQ(TextCipher::Decrypt(OpensslEncrypt(plain, key), key), plain);
            EXPECT_EQ(OpensslDecrypt(TextCipher::Encrypt(plain, key), key), plain);
        }
    }
}

TEST(MStringTest, AnEncipheredTextReadsAsItsPlainTextAndVerifies) {
    const MString link = Enciphered("market://details?id=com.orin.watersort");
    EXPECT_EQ(link.GetString(), "market://details?id=com.orin.watersort");
    EXPECT_EQ(static_cast<std::string>(link), "market://details?id=com.orin.watersort");
    EXPECT_TRUE(link.VerifyEncryption());
}

TEST(MStringTest, ATextThatDoesNotGiveBackItsPlainTextIsInvalid) {
    MString wrongPlain = Enciphered("one");
    wrongPlain.originalAndroid = "two";
    MString notBase64 = Enciphered("one");
    notBase64.android = "not base64!";
    MString otherKey = Enciphered("one");
    otherKey.android = OpensslEncrypt("one", "0123456789abcdef");
    for (const MString* text : {&wrongPlain, &notBase64, &otherKey}) {
        try {
            (void)text->GetString();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid string");
        }
    }
}

// The first failing platform is named, in the order iOS, Android, default value.
TEST(MStringTest, VerificationNamesTheFirstTextThatFails) {
    std::vector<std::string> lines;
    Orin::Core::OrinLog::SetSink(
        [&](Orin::Core::LogLevel, std::string_view line) { lines.emplace_back(line); });
    MString android = Enciphered("x");
    android.android = "garbage=";
    MString both = Enciphered("x");
    both.defaultValue = OpensslEncrypt("y", MString::encryptionKey());
    both.iOS = "";
    EXPECT_FALSE(android.VerifyEncryption());
    EXPECT_FALSE(both.VerifyEncryption());
    Orin::Core::OrinLog::SetSink({});
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Android encryption failed", "iOS encryption failed"}));
}

TEST(MStringTest, PlainTextsAreReadAsTheyAreAndTrimmed) {
    MString text;
    text.android = "  https://example.test/page \n";
    text.iOS = "\tios ";
    text.TrimAllValues();
    EXPECT_EQ(text.GetString(), "https://example.test/page");
    EXPECT_EQ(text.iOS, "ios");
    EXPECT_TRUE(text.VerifyEncryption());
    EXPECT_THROW(MString::Encrypt("x"), std::logic_error);
}

TEST(MStringTest, TheConfiguredKeyIsAValidTripleDesKey) {
    const std::size_t size = MString::encryptionKey().size();
    EXPECT_TRUE(size == 16 || size == 24) << size;
    EXPECT_THROW(TextCipher::Encrypt("x", "short"), std::invalid_argument);
}

TEST(MStringTest, AWeightedPickFollowsTheWeights) {
    std::vector<WeightedMString> list(3);
    list[0].weight = 1;
    list[1].weight = 3;
    list[2].weight = 0;
    int first = 0;
    for (int i = 0; i < 2000; ++i) {
        const WeightedMString* pick = &WeightedMString::GetFromList(list);
        ASSERT_NE(pick, &list[2]) << "a weightless text at the end is never picked";
        if (pick == &list[0]) ++first;
    }
    EXPECT_GT(first, 300);
    EXPECT_LT(first, 700);
    EXPECT_THROW(WeightedMString::GetFromList({}), std::invalid_argument);
}

}  // namespace
