// watersort-tool save: decrypt and encrypt save files, and show the stored player record.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/SimpleEncryption.h"
#include "support/WritableDataTestSupport.h"
#include "tools/SaveCommand.h"

namespace storetest {
namespace {

using wd::SimpleEncryption;

struct SaveRun {
    int status = 0;
    std::string out, err;
};

SaveRun Save(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    ToolIo io{in, out, err};
    SaveRun run;
    run.status = SaveCommand::Run(args, io);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string ConfiguredPassword() {
    return PlayerDataObject::ReadConfiguration(AssetPath(PlayerDataObject::SettingsFileName))
        .settings.password;
}

class SaveCommandTest : public DataFolderTest {
protected:
    std::string Path(const char* name) const { return File(name).string(); }
    wd::Bytes clear = wd::SerializationHelper::Serialize(SampleRecord(), wd::FileFormat::Binary);
};

TEST_F(SaveCommandTest, EncryptAndDecryptWithConfiguredOrGivenSettings) {
    const std::string salt = "given salt 13";
    struct Case {
        std::vector<std::string> flags;
        std::string password, salt;
    };
    const std::vector<Case> cases = {
        {{}, ConfiguredPassword(), SimpleEncryption::Salt()},
        {{"--password", "other"}, "other", SimpleEncryption::Salt()},
        {{"--password", "", "--salt", salt}, "", salt},
    };
    WriteAll(File("clear"), clear);
    for (const auto& c : cases) {
        auto encrypt = std::vector<std::string>{"encrypt", Path("clear"), Path("cipher")};
        auto decrypt = std::vector<std::string>{"decrypt", Path("cipher"), Path("back")};
        encrypt.insert(encrypt.end(), c.flags.begin(), c.flags.end());
        decrypt.insert(decrypt.end(), c.flags.begin(), c.flags.end());
        ASSERT_EQ(Save(encrypt).status, 0);
        EXPECT_EQ(ReadAll(File("cipher")), SimpleEncryption::Encrypt(clear, c.password, c.salt))
            << c.password;
        ASSERT_EQ(Save(decrypt).status, 0);
        EXPECT_EQ(ReadAll(File("back")), clear) << c.password;
    }
}

TEST_F(SaveCommandTest, UnusableInputIsOneLineStatusOneAndNoOutput) {
    WriteAll(File("cipher"), SimpleEncryption::Encrypt(clear, "right"));
    wd::Bytes truncated = ReadAll(File("cipher"));
    truncated.pop_back();
    WriteAll(File("truncated"), truncated);
    WriteAll(File("garbage"), wd::Bytes(64, 0x42));
    for (const char* in : {"cipher", "truncated", "garbage", "missing"}) {
        const SaveRun run = Save({"decrypt", Path(in), Path("out"), "--password", "wrong"});
        EXPECT_EQ(run.status, 1) << in;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(Path(in)), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(File("out"))) << in;
    }
}

TEST_F(SaveCommandTest, BadArgumentsAreUsageErrors) {
    WriteAll(File("clear"), clear);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"rewrite"},
        {"decrypt", Path("clear")},
        {"encrypt", Path("clear"), Path("o"), "--salt", "short"},
        {"encrypt", Path("clear"), Path("o"), "--pasword", "x"},
        {"encrypt", Path("clear"), Path("o"), "--password"},
        {"show", "extra"},
    };
    for (const auto& args : cases)
        EXPECT_THROW(Save(args), ToolUsageError) << (args.empty() ? "" : args[0]);
}

TEST_F(SaveCommandTest, ShowPrintsTheStoredRecordOrTheDefault) {
    PlayerDataObject configured;
    configured.ConfigureFromAssets();
    nlohmann::ordered_json expectedDefault;
    to_json(expectedDefault, configured.DefaultData());
    const SaveRun empty = Save({"show", "--data-dir", Path("saves")});
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(empty.out), expectedDefault);
    EXPECT_NE(empty.err.find("default"), std::string::npos);

    wd::PersistentFileHelper::SetDataFolder(File("saves"));
    wd::WritableDataManagerProvider::ResetManager();
    PlayerDataObject player;
    player.ConfigureFromAssets();
    player.Data().AddCoins(321);
    player.Data().UnlockTheme(3);
    player.SaveData();
    nlohmann::ordered_json expected;
    to_json(expected, player.Data());
    const SaveRun saved = Save({"show", "--data-dir", Path("saves")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(saved.out), expected);
    EXPECT_TRUE(std::all_of(saved.out.begin(), saved.out.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

    // The game's own record file decrypts with the configured settings.
    const SaveRun decrypted =
        Save({"decrypt", Path("saves/WritableData_PlayerData.Orin"), Path("record")});
    ASSERT_EQ(decrypted.status, 0) << decrypted.err;
    EXPECT_EQ(ReadAll(File("record")),
              wd::SerializationHelper::Serialize(player.Data(), wd::FileFormat::Binary));
}

}  // namespace
}  // namespace storetest
