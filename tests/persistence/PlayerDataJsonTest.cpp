// The player record's ordered JSON form: names, order, absent members and wrong types.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "persistence/PlayerData.h"

namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::string> FieldOrder = {"level",
                                             "maxLevelReached",
                                             "levelDifficultyChangeCount",
                                             "levelsHardModeCompleted",
                                             "coins",
                                             "currentTubeSkinId",
                                             "tubeSkinStates",
                                             "currentThemeId",
                                             "themeStates",
                                             "lastLoadedlevel",
                                             "availableUndoCount",
                                             "gameCount",
                                             "gameCountThisLevel",
                                             "gameCountLastLevel",
                                             "lastTimeSaved",
                                             "installTime",
                                             "timeSpentInGame",
                                             "lastLaunchVersion",
                                             "currentVersion",
                                             "pendingReward",
                                             "language",
                                             "dailySolvedDays",
                                             "dailyStreak"};

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(PlayerDataJsonTest, ANewRecordWritesEveryFieldInOrderWithItsDefault) {
    const Json j = PlayerData{};
    EXPECT_EQ(Keys(j), FieldOrder);
    EXPECT_EQ(j, Json::parse(R"({
        "level": 0, "maxLevelReached": -1, "levelDifficultyChangeCount": 0,
        "levelsHardModeCompleted": [], "coins": 0.0, "currentTubeSkinId": 0,
        "tubeSkinStates": null, "currentThemeId": 0, "themeStates": null, "lastLoadedlevel": 0,
        "availableUndoCount": 0, "gameCount": 0, "gameCountThisLevel": 0, "gameCountLastLevel": 0,
        "lastTimeSaved": -99, "installTime": -1, "timeSpentInGame": 0.0,
        "lastLaunchVersion": null, "currentVersion": null, "pendingReward": 0.0,
        "language": "", "dailySolvedDays": [], "dailyStreak": 0})"));
    EXPECT_EQ(PlayerData::ClassName, "PlayerData");
}

TEST(PlayerDataJsonTest, EveryFieldSurvivesARoundTrip) {
    const Json written = Json::parse(R"({
        "level": 6, "maxLevelReached": 9, "levelDifficultyChangeCount": 2,
        "levelsHardModeCompleted": [true, false], "coins": 1250.5, "currentTubeSkinId": 3,
        "tubeSkinStates": [true, false, false, true], "currentThemeId": 12,
        "themeStates": [true, true], "lastLoadedlevel": 4, "availableUndoCount": 5,
        "gameCount": 40, "gameCountThisLevel": 2, "gameCountLastLevel": 7,
        "lastTimeSaved": 639020000000000000, "installTime": 638900000000000000,
        "timeSpentInGame": 3600.25, "lastLaunchVersion": "0.0.9", "currentVersion": "0.1.0",
        "pendingReward": 100.0, "language": "pt-BR",
        "dailySolvedDays": [20819, 20821, 20822], "dailyStreak": 2})");
    const Json reread = written.get<PlayerData>();
    EXPECT_EQ(reread, written);
}

TEST(PlayerDataJsonTest, AbsentMembersKeepTheConstructorDefaults) {
    const Json partial = Json::parse(R"({"level": 3, "unknownMember": "ignored"})");
    Json expected = PlayerData{};
    expected["level"] = 3;
    EXPECT_EQ(Json(partial.get<PlayerData>()), expected);
}

struct WrongTypeCase {
    const char* name;
    const char* json;
};
void PrintTo(const WrongTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDataWrongTypeTest : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(PlayerDataWrongTypeTest, IsRejected) {
    const Json j = Json::parse(GetParam().json);
    EXPECT_THROW((void)j.get<PlayerData>(), Json::exception);
}

INSTANTIATE_TEST_SUITE_P(
    Members, PlayerDataWrongTypeTest,
    ::testing::Values(WrongTypeCase{"NotAnObject", R"([1, 2])"},
                      WrongTypeCase{"IntAsText", R"({"level": "3"})"},
                      WrongTypeCase{"IntAsFraction", R"({"gameCount": 2.5})"},
                      WrongTypeCase{"IntOutOfRange", R"({"maxLevelReached": 3000000000})"},
                      WrongTypeCase{"IntAsNull", R"({"level": null})"},
                      WrongTypeCase{"CoinsAsText", R"({"coins": "100"})"},
                      WrongTypeCase{"TicksAsText", R"({"installTime": "yesterday"})"},
                      WrongTypeCase{"ListOfNumbers", R"({"themeStates": [1, 0]})"},
                      WrongTypeCase{"ListAsObject", R"({"levelsHardModeCompleted": {}})"},
                      WrongTypeCase{"VersionAsNumber", R"({"currentVersion": 1.2})"},
                      WrongTypeCase{"LanguageAsNumber", R"({"language": 7})"},
                      WrongTypeCase{"DaysAsObject", R"({"dailySolvedDays": {}})"},
                      WrongTypeCase{"DayAsText", R"({"dailySolvedDays": ["2027-01-03"]})"},
                      WrongTypeCase{"DayOutOfRange", R"({"dailySolvedDays": [3000000000]})"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
