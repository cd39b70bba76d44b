// The save-file cipher against the openssl command line, and its length and salt rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "persistence/CryptoHash.h"
#include "persistence/SerializationHelper.h"
#include "persistence/SimpleEncryption.h"
#include "persistence/WritableDataAsset.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::Bytes;
using wd::SimpleEncryption;

// Runs a command through the shell and returns its standard output. A non-zero exit fails the
// calling test but does not stop it, and the output gathered so far is still returned.
std::string Shell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // Waits for the command to end, so files it writes are complete before the caller reads them.
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

// Makes one shell word of any text, so spaces, dollar signs and quotes reach the command
// unchanged. A single quote cannot stand inside single quotes, so each one closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Derives key and IV with `openssl dgst` only, as an independent reading of the rule.
SimpleEncryption::KeyAndIV OpensslDerivation(const std::string& password, const std::string& salt,
                                             const std::filesystem::path& work) {
    const std::string b = (work / "b").string();
    // The first digest covers password then salt, and the loop for 2 to 99 hashes the result 98
    // more times, so the work file holds digest 99. Three lines of hex follow: the hash of that
    // digest alone, then with the character 1 in front, then with 2 in front. Passing the password
    // as a printf argument, not as the format, keeps percent signs literal.
    const std::string script =
        "set -e; printf '%s%s' " + Quote(password) + " " + Quote(salt) +
        " | openssl dgst -sha1 -binary > " + b +
        "; for i in $(seq 2 99); do openssl dgst -sha1 -binary < " + b + " > " + b + ".n; mv " + b +
        ".n " + b + "; done; openssl dgst -sha1 -binary < " + b +
        " | od -An -v -tx1 | tr -d ' \\n'; echo;" + " { printf 1; cat " + b +
        "; } | openssl dgst -sha1 -binary | od -An -v -tx1 | tr -d ' \\n'; echo;" +
        " { printf 2; cat " + b +
        "; } | openssl dgst -sha1 -binary | od -An -v -tx1 | tr -d ' \\n'; echo";
    // The script is quoted a second time because popen hands the line to a shell of its own, which
    // must pass it to bash whole.
    const std::string out = Shell("bash -c " + Quote(script));
    // A SHA-1 digest is 40 hex digits and each line ends with a newline, so the lines start at 0,
    // 41 and 82.
    const std::string t0 = out.substr(0, 40), t1 = out.substr(41, 40), t2 = out.substr(82, 40);
    auto bytesOf = [](const std::string& hex) {
        Bytes v;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            v.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return v;
    };
    const Bytes b0 = bytesOf(t0), b1 = bytesOf(t1), b2 = bytesOf(t2);
    SimpleEncryption::KeyAndIV expected{};
    // The 32 key bytes are all 20 of the first digest and the first 12 of the second. The 16 IV
    // bytes are bytes 8 to 15 of the first digest, which are also in the key, and then the first 8
    // of the third.
    std::copy(b0.begin(), b0.end(), expected.key.begin());
    std::copy(b1.begin(), b1.begin() + 12, expected.key.begin() + 20);
    std::copy(b0.begin() + 8, b0.begin() + 16, expected.iv.begin());
    std::copy(b2.begin(), b2.begin() + 8, expected.iv.begin() + 8);
    return expected;
}

class OpensslPeerTest : public DataFolderTest, public ::testing::WithParamInterface<const char*> {};

// Empty (salt alone), plain and non-ASCII (UTF-8 bytes) passwords.
INSTANTIATE_TEST_SUITE_P(Passwords, OpensslPeerTest,
                         ::testing::Values("", "s3cret pass", "pässwört✓"));

// Compares key and IV directly, so a mistake in the derivation shows up here and not just as a
// failed decryption in the next test.
TEST_P(OpensslPeerTest, KeyAndIVMatchAnIndependentDerivation) {
    const auto derived = SimpleEncryption::DeriveKeyAndIV(GetParam(), SimpleEncryption::Salt());
    const auto expected = OpensslDerivation(GetParam(), SimpleEncryption::Salt(), folder);
    EXPECT_EQ(derived.key, expected.key);
    EXPECT_EQ(derived.iv, expected.iv);
}

TEST_P(OpensslPeerTest, GameLoadsWhatOpensslEncryptsAndOpensslDecryptsWhatTheGameWrites) {
    const std::string password = GetParam();
    const auto derived = SimpleEncryption::DeriveKeyAndIV(password, SimpleEncryption::Salt());
    const std::string key = wd::CryptoHash::ToHex(derived.key),
                      iv = wd::CryptoHash::ToHex(derived.iv);

    // openssl -> game: a record file the game has never seen, listed by a first save.
    TestAsset asset;
    // This save puts the key in the key list. Without it the file written by openssl would be
    // ignored as unlisted.
    asset.Configure(StoreSettings("peer", wd::FileFormat::Binary, true, password));
    asset.SetData(SampleRecord(1));
    asset.SaveData();
    const auto clear = File("clear.bin");
    WriteAll(clear, wd::SerializationHelper::Serialize(SampleRecord(2), wd::FileFormat::Binary));
    // Overwrites the saved record 1 with an encrypted record 2. Giving -K and -iv in hex makes
    // openssl use them as they are, with no derivation of its own.
    Shell("openssl enc -aes-256-cbc -K " + key + " -iv " + iv + " -in " + clear.string() +
          " -out " + File("WritableData_peer.Orin").string());
    // Drops the store used for the first save, so the reload starts as a new run would.
    wd::WritableDataManagerProvider::ResetManager();
    TestAsset reloaded;
    reloaded.Configure(asset.GetSettings());
    // Record 2 was never saved by the game, so it can only come from the openssl file. The empty
    // warning list shows that no fallback took part.
    EXPECT_EQ(reloaded.Data(), SampleRecord(2));
    EXPECT_TRUE(warnings.empty());

    // game -> openssl.
    reloaded.SetData(SampleRecord(3));
    reloaded.SaveData();
    const std::string decrypted = File("decrypted.bin").string();
    Shell("openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv + " -in " +
          File("WritableData_peer.Orin").string() + " -out " + decrypted);
    EXPECT_EQ(wd::SerializationHelper::Deserialize<TestRecord>(ReadAll(decrypted),
                                                               wd::FileFormat::Binary),
              SampleRecord(3));
}

TEST(SimpleEncryptionTest, CiphertextIsTheClearLengthRoundedUpToAFullExtraBlock) {
    // The lengths sit on both sides of block edges. Padding always adds 1 to 16 bytes: 0 and 15
    // give 16, 16 gives 32, and 255 gives 256.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 255u}) {
        const Bytes clear(length, 0x5A);
        const Bytes cipher = SimpleEncryption::Encrypt(clear, "pw");
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << "clear length " << length;
        EXPECT_EQ(SimpleEncryption::Decrypt(cipher, "pw"), clear) << "clear length " << length;
    }
}

TEST(SimpleEncryptionTest, PasswordAndSaltBothChangeTheCipher) {
    const Bytes clear = Text("{\"level\":3,\"coins\":10.0}");
    const Bytes cipher = SimpleEncryption::Encrypt(clear, "right");
    // Swaps just the first character for a different one, so the salt keeps its length and stays
    // valid under the salt rule.
    const std::string otherSalt =
        std::string(SimpleEncryption::Salt())
            .replace(0, 1, 1, SimpleEncryption::Salt()[0] == 'x' ? 'y' : 'x');
    for (const auto& [password, salt] :
         {std::pair<std::string, std::string>{"wrong", SimpleEncryption::Salt()},
          {"right", otherSalt},
          {"", SimpleEncryption::Salt()}}) {
        // A wrong key nearly always breaks the padding; when it does not, the bytes differ.
        try {
            EXPECT_NE(SimpleEncryption::Decrypt(cipher, password, salt), clear)
                << password << " / " << salt;
        } catch (const std::runtime_error&) {
        }
        // Key and IV both come from password and salt, so equal inputs would give equal bytes; a
        // difference here must come from the changed password or salt.
        EXPECT_NE(SimpleEncryption::Encrypt(clear, password, salt), cipher)
            << password << " / " << salt;
    }
}

// Damaged data and wrong arguments raise different types: runtime_error for ciphertext that is
// empty or not whole 16-byte blocks, invalid_argument for a key other than 32 bytes or an IV other
// than 16.
TEST(SimpleEncryptionTest, RejectsMalformedInput) {
    const Bytes key(32, 1), iv(16, 2);
    EXPECT_THROW(SimpleEncryption::Decrypt(Bytes{}, key, iv), std::runtime_error);
    EXPECT_THROW(SimpleEncryption::Decrypt(Bytes(17, 0), key, iv), std::runtime_error);
    EXPECT_THROW(SimpleEncryption::Encrypt(Bytes(4, 0), Bytes(31, 1), iv), std::invalid_argument);
    EXPECT_THROW(SimpleEncryption::Encrypt(Bytes(4, 0), key, Bytes(8, 2)), std::invalid_argument);
}

TEST(SimpleEncryptionTest, SaltMustBeThirteenPrintableAsciiCharacters) {
    EXPECT_NO_THROW(SimpleEncryption::CheckSalt(SimpleEncryption::Salt()));
    // The first two are 12 and 14 characters long. The last two are 13 bytes each, as ü takes two
    // bytes in UTF-8, so they must be refused for their content, a tab and a non-ASCII letter, and
    // not for their length.
    for (const char* bad : {"twelve chars", "fourteen chars", "tab\there12345", "ünicode12345"})
        EXPECT_THROW(SimpleEncryption::CheckSalt(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace storetest
