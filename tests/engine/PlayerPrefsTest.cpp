// The preference store: typed values, caller defaults and the explicit-flush rule.
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "support/TempFolder.h"

namespace {

using TempFolder = testsupport::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopenWithTheirTypes) {
    {
        PlayerPrefs prefs(folder.path);
        prefs.SetInt("int", -2147483647 - 1);
        prefs.SetFloat("float", 0.1f);
        prefs.SetString("string", "caf\xc3\xa9 \"quoted\" 'single'");
        prefs.SetInt("overwritten", 1);
        prefs.SetString("overwritten", "now text");
        prefs.Save();
    }
    PlayerPrefs reopened(folder.path);
    EXPECT_EQ(reopened.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("float"), 0.1f);
    EXPECT_EQ(reopened.GetString("string"), "caf\xc3\xa9 \"quoted\" 'single'");
    EXPECT_EQ(reopened.GetString("overwritten"), "now text");
    EXPECT_EQ(reopened.GetInt("overwritten", 7), 7);
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheCallersDefault) {
    PlayerPrefs prefs(folder.path);
    prefs.SetInt("int", 3);
    prefs.SetFloat("float", 2.5f);
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetString("int", "x"), "x");
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_TRUE(prefs.HasKey("float"));
}

// Each change is seen at once by the writer, by another connection only after Save.
struct FlushCase {
    const char* name;
    std::function<void(PlayerPrefs&)> change;
    int valueBefore;  // in another connection, before Save; -1 = key absent
    int valueAfter;   // in another connection, after Save
};
void PrintTo(const FlushCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerPrefsFlushTest : public PlayerPrefsTest,
                             public ::testing::WithParamInterface<FlushCase> {};

TEST_P(PlayerPrefsFlushTest, ChangesReachOtherConnectionsOnlyOnSave) {
    const FlushCase& c = GetParam();
    PlayerPrefs writer(folder.path);
    writer.SetInt("a", 1);
    writer.SetInt("b", 2);
    writer.Save();
    c.change(writer);
    const auto read = [&] {
        PlayerPrefs other(folder.path);
        return other.HasKey("a") ? other.GetInt("a") : -1;
    };
    EXPECT_EQ(read(), c.valueBefore);
    writer.Save();
    EXPECT_EQ(read(), c.valueAfter);
    EXPECT_EQ(PlayerPrefs(folder.path).HasKey("b"), writer.HasKey("b"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlayerPrefsFlushTest,
    ::testing::Values(FlushCase{"Set", [](PlayerPrefs& p) { p.SetInt("a", 5); }, 1, 5},
                      FlushCase{"DeleteKey", [](PlayerPrefs& p) { p.DeleteKey("a"); }, 1, -1},
                      FlushCase{"DeleteAll", [](PlayerPrefs& p) { p.DeleteAll(); }, 1, -1},
                      FlushCase{"DeleteAllThenSet",
                                [](PlayerPrefs& p) {
                                    p.DeleteAll();
                                    p.SetInt("a", 9);
                                },
                                1, 9},
                      FlushCase{"DeleteThenSetAgain",
                                [](PlayerPrefs& p) {
                                    p.DeleteKey("a");
                                    p.SetInt("a", 3);
                                },
                                1, 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerPrefsTest, AProcessThatEndsWithoutSaveLeavesOnlyWhatItSaved) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs prefs(folder.path);
        prefs.SetInt("saved", 1);
        prefs.Save();
        prefs.SetInt("unsaved", 2);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    PlayerPrefs prefs(folder.path);
    EXPECT_EQ(prefs.GetInt("saved"), 1);
    EXPECT_FALSE(prefs.HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, KeysShapedLikeSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {"x'); DROP TABLE player_prefs; --",
                                           "\" OR 1=1 --",
                                           "' OR ''='",
                                           "%",
                                           "_",
                                           "?1",
                                           "",
                                           std::string("nul\0inside", 10),
                                           "Robert'); DELETE FROM player_prefs WHERE ('1'='1"};
    {
        PlayerPrefs prefs(folder.path);
        prefs.SetInt("plain", -1);
        for (std::size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], static_cast<int>(i));
        prefs.Save();
        prefs.DeleteKey(keys[0]);
        prefs.Save();
    }
    PlayerPrefs reopened(folder.path);
    EXPECT_EQ(reopened.GetInt("plain"), -1);
    EXPECT_FALSE(reopened.HasKey(keys[0]));
    EXPECT_FALSE(reopened.HasKey("nul"));
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_EQ(reopened.GetInt(keys[i], -99), static_cast<int>(i)) << "key " << keys[i];
    }
}

}  // namespace
