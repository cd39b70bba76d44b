// watersort-tool text: enciphers and deciphers configured texts with the game's key or a given
// one; bad input gives one line and the tool's usual status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "flow/MString.h"

namespace {

const std::string OtherKey = "0123456789abcdefghijklmn";

TEST(TextCommandTest, EncryptThenDecryptGivesTheTextBack) {
    for (const std::vector<std::string>& key :
         {std::vector<std::string>{}, std::vector<std::string>{"--key", OtherKey},
          std::vector<std::string>{"--key", "16-byte-key-here"}}) {
        SCOPED_TRACE(key.empty() ? "configured key" : key[1]);
        std::vector<std::string> encrypt{"text", "encrypt", "market://details?id=com.orin"};
        encrypt.insert(encrypt.end(), key.begin(), key.end());
        const ToolRun enciphered = RunTool(encrypt);
        ASSERT_EQ(enciphered.status, 0) << enciphered.err;
        const std::vector<std::string> lines = Lines(enciphered.out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0], "market://details?id=com.orin");
        std::vector<std::string> decrypt{"text", "decrypt", lines[0]};
        decrypt.insert(decrypt.end(), key.begin(), key.end());
        const ToolRun deciphered = RunTool(decrypt);
        EXPECT_EQ(deciphered.status, 0) << deciphered.err;
        EXPECT_EQ(deciphered.out, "market://details?id=com.orin\n");
    }
}

// What the tool enciphers with the configured key is what the game reads.
TEST(TextCommandTest, TheGameReadsWhatTheToolEnciphers) {
    const ToolRun run = RunTool({"text", "encrypt", "https://example.test/more"});
    ASSERT_EQ(run.status, 0);
    MString link;
    link.useEncryption = true;
    link.android = Lines(run.out).at(0);
    link.originalAndroid = "https://example.test/more";
    EXPECT_EQ(link.GetString(), "https://example.test/more");
}

TEST(TextCommandTest, BadInputGivesOneLineAndTheToolsStatus) {
    const std::string enciphered =
        Lines(RunTool({"text", "encrypt", "secret", "--key", OtherKey}).out).at(0);
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"text", "decrypt", enciphered}, 1},             // another key
        {{"text", "decrypt", "not base64!"}, 1},          // not Base64
        {{"text", "decrypt", "QUJD"}, 1},                 // not a whole block
        {{"text", "encrypt", "x", "--key", "short"}, 2},  // key of 5 bytes
        {{"text", "encrypt", "x", "--key"}, 2},           // key missing
        {{"text", "encrypt"}, 2},                         // no text
        {{"text", "scramble", "x"}, 2},                   // no such action
        {{"text", "encrypt", "x", "--salt", "y"}, 2},     // unknown option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
}

}  // namespace
