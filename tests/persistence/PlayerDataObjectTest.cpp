// The player record's data object: its settings file and the load step of every launch.
#include "persistence/PlayerDataObject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/AssetPath.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/WritableDataManagerProvider.h"
#include "support/TempFolder.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;
using Json = nlohmann::ordered_json;

using TempFolder = testsupport::TempFolder;

Json ShippedSettings() {
    std::ifstream in(AssetPath(PlayerDataObject::SettingsFileName));
    return Json::parse(in);
}

// An empty data folder and a fresh store per test; the version this launch reports is fixed.
class PlayerDataObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        wd::PersistentFileHelper::SetDataFolder(data.path);
        wd::WritableDataManagerProvider::ResetManager();
        PlayerData::SetApplicationVersionSource([] { return std::string("2.0.0"); });
    }
    void TearDown() override {
        PlayerData::SetApplicationVersionSource({});
        wd::WritableDataManagerProvider::ResetManager();
    }

    // A fresh object, as in a new launch, configured from the shipped settings.
    static PlayerDataObject Launch() {
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject object;
        object.ConfigureFromAssets();
        return object;
    }

    TempFolder data;
};

TEST_F(PlayerDataObjectTest, ShippedSettingsStoreAnEncryptedBinaryRecordStartingAtLevel0) {
    const auto configuration =
        PlayerDataObject::ReadConfiguration(AssetPath(PlayerDataObject::SettingsFileName));
    EXPECT_EQ(configuration.settings.fileFormat, wd::FileFormat::Binary);
    EXPECT_TRUE(configuration.settings.encryptOnMobile);
    EXPECT_FALSE(configuration.settings.password.empty());
    EXPECT_FALSE(configuration.settings.key.empty());
    EXPECT_EQ(configuration.defaultData.Level(), 0);
    EXPECT_EQ(configuration.defaultData.MaxLevelReached(), 0);
    EXPECT_EQ(configuration.settings.key, ShippedSettings()["key"]);
}

TEST_F(PlayerDataObjectTest, FirstLaunchStartsFromTheDefaultRecordAtLevel0) {
    PlayerDataObject object = Launch();
    PlayerData& record = object.Data();
    EXPECT_EQ(record.Level(), 0);
    EXPECT_EQ(record.MaxLevelReached(), 0);
    EXPECT_EQ(record.LastLaunchVersion(), std::nullopt);
    EXPECT_EQ(record.CurrentVersion(), "2.0.0");
    Json expectedDefaults = object.DefaultData();
    expectedDefaults["currentVersion"] = "2.0.0";
    EXPECT_EQ(Json(record), expectedDefaults);
    EXPECT_EQ(object.DefaultData().CurrentVersion(), std::nullopt);  // the default stays as set
}

TEST_F(PlayerDataObjectTest, ALaunchResumesAtTheHighestLevelAndShiftsTheVersions) {
    {
        PlayerDataObject first = Launch();
        first.SetData(Json::parse(R"({"level": 6, "maxLevelReached": 9, "coins": 40,
                                      "currentVersion": "1.9.0"})")
                          .get<PlayerData>());
        first.SaveData();
    }
    PlayerDataObject second = Launch();
    const PlayerData& record = second.Data();
    EXPECT_EQ(record.Level(), 9);
    EXPECT_EQ(record.MaxLevelReached(), 9);
    EXPECT_EQ(record.Coins(), 40.0);
    EXPECT_EQ(record.LastLaunchVersion(), "1.9.0");
    EXPECT_EQ(record.CurrentVersion(), "2.0.0");
}

struct LoadCase {
    const char* name;
    const char* record;
    int level;
    int maxLevelReached;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDataObjectLoadTest : public PlayerDataObjectTest,
                                 public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PlayerDataObjectLoadTest, LoadStepSetsTheLevelToTheMaxReadBeforeIt) {
    PlayerDataObject object = Launch();
    object.SetDefaultData(Json::parse(GetParam().record).get<PlayerData>());
    EXPECT_EQ(object.Data().Level(), GetParam().level);
    EXPECT_EQ(object.Data().MaxLevelReached(), GetParam().maxLevelReached);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlayerDataObjectLoadTest,
    ::testing::Values(LoadCase{"BelowTheMax", R"({"level": 6, "maxLevelReached": 9})", 9, 9},
                      LoadCase{"AtTheMax", R"({"level": 4, "maxLevelReached": 4})", 4, 4},
                      // The step uses the max as read before it, even when it is stale.
                      LoadCase{"AboveAStaleMax", R"({"level": 5, "maxLevelReached": 2})", 2, 5},
                      // Why the configured default record must hold maxLevelReached 0.
                      LoadCase{"ConstructorDefaults", R"({})", -1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Each case breaks one setting of the shipped file; the error names the file and the setting.
struct BadSettingCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* mentions;
};
void PrintTo(const BadSettingCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDataObjectSettingsTest : public ::testing::TestWithParam<BadSettingCase> {};

TEST_P(PlayerDataObjectSettingsTest, BadSettingIsReportedWithTheFileName) {
    TempFolder folder;
    Json settings = ShippedSettings();
    GetParam().breakIt(settings);
    const std::filesystem::path file = folder.path / PlayerDataObject::SettingsFileName;
    std::ofstream(file) << settings.dump(2);
    PlayerDataObject object;
    try {
        object.ConfigureFrom(file);
        FAIL() << "accepted the settings";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlayerDataObjectSettingsTest,
    ::testing::Values(
        BadSettingCase{"MissingKey", [](Json& s) { s.erase("key"); }, "\"key\""},
        BadSettingCase{"BlankKey", [](Json& s) { s["key"] = "  "; }, "\"key\""},
        BadSettingCase{"UnknownFileFormat", [](Json& s) { s["fileFormat"] = "Xml"; }, "Xml"},
        BadSettingCase{"PasswordAsNumber", [](Json& s) { s["password"] = 1234; }, "\"password\""},
        BadSettingCase{"FlagAsText", [](Json& s) { s["encryptOnMobile"] = "yes"; },
                       "\"encryptOnMobile\""},
        BadSettingCase{"MissingDefaultRecord", [](Json& s) { s.erase("defaultData"); },
                       "\"defaultData\""},
        BadSettingCase{"DefaultRecordWithAWrongType",
                       [](Json& s) { s["defaultData"]["coins"] = "many"; }, "coins"},
        BadSettingCase{"DefaultRecordBelowLevel0",
                       [](Json& s) { s["defaultData"]["maxLevelReached"] = -1; },
                       "maxLevelReached"},
        BadSettingCase{"NotAnObject", [](Json& s) { s = Json::array(); }, "object"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlayerDataObjectFileTest, UnreadableSettingsNameTheFile) {
    TempFolder folder;
    const std::filesystem::path missing = folder.path / "missing.json";
    EXPECT_THROW(
        {
            try {
                PlayerDataObject::ReadConfiguration(missing);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    const std::filesystem::path broken = folder.path / "broken.json";
    std::ofstream(broken) << "{ \"key\": ";
    EXPECT_THROW(
        {
            try {
                PlayerDataObject::ReadConfiguration(broken);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(broken.string()), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

// The version is the build's (the project's one version), unless a test points elsewhere; the
// designer data holds no second copy that could disagree with it.
TEST(PlayerDataVersionTest, DefaultSourceIsTheBuildsVersion) {
    PlayerData::SetApplicationVersionSource([] { return std::string("9.9.9"); });
    PlayerData::SetApplicationVersionSource({});
    EXPECT_EQ(PlayerData::ApplicationVersion(), WS_VERSION);
    std::ifstream in(AssetPath("app.json"));
    EXPECT_FALSE(Json::parse(in).contains("version"));
}

}  // namespace

namespace {

// A record as an earlier run saved it (and, when asked, an older copy as its backup), then the
// record a new launch loads from the folder.
PlayerData SaveThenLaunch(const char* saved, const char* backup = nullptr) {
    wd::WritableDataManagerProvider::ResetManager();
    PlayerDataObject earlier;
    earlier.ConfigureFromAssets();
    earlier.SetLimits({16, 12});
    if (backup) {
        earlier.SetData(Json::parse(backup).get<PlayerData>());
        earlier.SaveData();
    }
    earlier.SetData(Json::parse(saved).get<PlayerData>());
    earlier.SaveData();
    wd::WritableDataManagerProvider::ResetManager();
    PlayerDataObject later;
    later.ConfigureFromAssets();
    later.SetLimits({16, 12});
    return later.Data();
}

}  // namespace

// A damaged look costs no progress: look 0 stays owned and a look in use that is not owned
// falls back to look 0, in the record itself (there is no backup here).
// A record saved before the daily puzzle existed (the bot's level-28 record, encrypted binary as
// shipped) loads unchanged, with no day solved and no streak.
TEST_F(PlayerDataObjectTest, ARecordFromBeforeTheDailyPuzzleLoadsWithNoDaySolved) {
    std::filesystem::copy_file(WS_SOURCE_DIR "/tests/web/level-28-record.Orin",
                               data.path / "WritableData_PlayerData.Orin");
    PlayerDataObject object = Launch();
    const PlayerData& record = object.Data();
    EXPECT_EQ(record.Level(), 28);
    EXPECT_EQ(record.MaxLevelReached(), 28);
    EXPECT_TRUE(record.DailySolvedDays().empty());
    EXPECT_EQ(record.DailyStreakStored(), 0);
    EXPECT_FALSE(record.FindProblem({}));
}

TEST_F(PlayerDataObjectTest, ALoadRepairsTheLooksAndKeepsTheProgress) {
    struct Case {
        const char* name;
        const char* record;
        int skin;
        int theme;
    };
    const Case cases[] = {
        {"no skin list", R"({"maxLevelReached": 7, "coins": 50, "tubeSkinStates": null})", 0, 0},
        {"an empty theme list", R"({"maxLevelReached": 7, "coins": 50, "themeStates": []})", 0, 0},
        {"a chosen theme not owned",
         R"({"maxLevelReached": 7, "coins": 50, "themeStates": [true], "currentThemeId": 5})", 0,
         0},
        {"a chosen skin outside the catalogue",
         R"({"maxLevelReached": 7, "coins": 50, "currentTubeSkinId": 40})", 0, 0},
        {"a negative theme", R"({"maxLevelReached": 7, "coins": 50, "currentThemeId": -1})", 0, 0},
        {"an owned choice stays",
         R"({"maxLevelReached": 7, "coins": 50, "tubeSkinStates": [true, false, true],
             "currentTubeSkinId": 2, "themeStates": [true, false, false, true],
             "currentThemeId": 3})",
         2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerData loaded = SaveThenLaunch(c.record);
        EXPECT_EQ(loaded.MaxLevelReached(), 7);
        EXPECT_EQ(loaded.Coins(), 50);
        EXPECT_TRUE(loaded.IsTubeSkinUnlocked(0));
        EXPECT_TRUE(loaded.IsThemeUnlocked(0));
        EXPECT_EQ(loaded.CurrentTubeSkinId(), c.skin);
        EXPECT_EQ(loaded.CurrentThemeId(), c.theme);
    }
}

// Coins are bounded as the designer data's amounts are: a balance past 1e9 is damage (the backup
// is used), and earning stops at the bound so a saved record always loads again.
TEST_F(PlayerDataObjectTest, CoinsPastTheBoundAreRefusedAndEarningsStopThere) {
    const PlayerData loaded = SaveThenLaunch(R"({"maxLevelReached": 9, "coins": 1e300})",
                                             R"({"maxLevelReached": 8, "coins": 700})");
    EXPECT_EQ(loaded.Coins(), 700);
    EXPECT_EQ(loaded.MaxLevelReached(), 8);

    PlayerData record;
    record.SetMaxLevelReached(0);
    record.AddCoins(PlayerData::MaxCoins - 10);
    record.AddCoins(100);
    EXPECT_EQ(record.Coins(), PlayerData::MaxCoins);
    EXPECT_FALSE(record.FindProblem({}));
}

// The backup is used when the record is damaged; the damaged file is kept beside it for support.
TEST_F(PlayerDataObjectTest, WhenTheBackupIsUsedACopyOfTheDamagedFileIsKept) {
    const PlayerData loaded =
        SaveThenLaunch(R"({"maxLevelReached": -5})", R"({"maxLevelReached": 4, "coins": 20})");
    EXPECT_EQ(loaded.MaxLevelReached(), 4);
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++copies;
    EXPECT_EQ(copies, 1);
}

// A reward stored with a win and never taken is paid by the next load, once.
TEST_F(PlayerDataObjectTest, APendingRewardIsPaidByTheLoad) {
    const PlayerData loaded =
        SaveThenLaunch(R"({"maxLevelReached": 3, "coins": 40, "pendingReward": 100})");
    EXPECT_EQ(loaded.Coins(), 140);
    EXPECT_EQ(loaded.PendingReward(), 0);
}
