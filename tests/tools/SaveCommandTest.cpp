// watersort-tool save: decrypt and encrypt save files, and show the stored player record.
#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <map>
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

// A folder or an endless device as IN is refused after a bounded read, and OUT is not written.
TEST_F(SaveCommandTest, InputsThatAreNoSaveFileAreOneLineAndStatusOne) {
    std::filesystem::create_directory(File("folder"));
    for (const std::string& in : {Path("folder"), std::string("/dev/zero")}) {
        for (const char* action : {"decrypt", "encrypt"}) {
            SCOPED_TRACE(in + " " + action);
            const SaveRun run = Save({action, in, Path("out")});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_NE(run.err.find(in), std::string::npos) << run.err;
            EXPECT_FALSE(std::filesystem::exists(File("out")));
        }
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
    std::filesystem::create_directory(File("saves"));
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

// A folder named on the command line that is not there shows no record, least of all a new
// player's as if it were the one asked for; nothing is created.
TEST_F(SaveCommandTest, ShowOfAFolderThatIsNotThereIsOneLineAndStatusOne) {
    std::ofstream(File("plain")) << "x";
    for (const char* name : {"missing", "plain"}) {
        SCOPED_TRACE(name);
        const SaveRun run = Save({"show", "--data-dir=" + Path(name)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(Path(name)), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(File("missing")));
}

// Every entry under a folder with what could change: kind, size, modification time and bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        const auto mtime = std::filesystem::last_write_time(entry.path()).time_since_epoch();
        std::string state = std::to_string(mtime.count());
        if (entry.is_regular_file()) {
            const wd::Bytes bytes = ReadAll(entry.path());
            state +=
                " " + std::to_string(bytes.size()) + " " + std::string(bytes.begin(), bytes.end());
        } else {
            state += entry.is_directory() ? " folder" : " other";
        }
        entries[name] = state;
    }
    return entries;
}

// Showing the record is for support: it must leave the folder exactly as it found it, whatever
// state the folder is in.
TEST_F(SaveCommandTest, ShowChangesNothingInTheFolder) {
    const std::filesystem::path saves = File("saves");
    auto saveRecord = [&] {
        wd::PersistentFileHelper::SetDataFolder(saves);
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject player;
        player.ConfigureFromAssets();
        player.Data().AddCoins(5);
        player.SaveData();
        player.SaveData();  // a backup beside it
        wd::WritableDataManagerProvider::ResetManager();
    };
    const std::string keyList = "WritableData_DatakeyList.Orin";
    const std::string record = "WritableData_PlayerData.Orin";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int status;
    };
    const std::vector<Case> cases = {
        {"a missing folder", [] {}, 1},
        {"an empty folder", [&] { std::filesystem::create_directory(saves); }, 0},
        {"a good record", saveRecord, 0},
        {"a damaged key list",
         [&] {
             saveRecord();
             WriteAll(saves / keyList, wd::Bytes(40, 0x5a));
             WriteAll(saves / (keyList + ".bak"), wd::Bytes(3, 0x01));
         },
         0},
        {"a damaged record",
         [&] {
             saveRecord();
             WriteAll(saves / record, wd::Bytes(64, 0x42));
         },
         1},
        {"a record cut short",
         [&] {
             saveRecord();
             wd::Bytes bytes = ReadAll(saves / record);
             bytes.resize(bytes.size() / 2);
             WriteAll(saves / record, bytes);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(saves);
        c.prepare();
        const auto before = Snapshot(folder);
        const SaveRun run = Save({"show", "--data-dir", saves.string()});
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status != 0) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_NE(run.err.find(saves.string()), std::string::npos) << run.err;
        }
        EXPECT_EQ(Snapshot(folder), before);
    }
}

}  // namespace
}  // namespace storetest
