// The typed save store: values by type, caller defaults, literal keys and durable saves.
#include "persistence/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "persistence/DateTimeTicks.h"
#include "support/TempFolder.h"

namespace {

using TempFolder = testsupport::TempFolder;

class SaveStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(SaveStoreTest, EachTypeReadsBackInAnotherConnectionWithoutAFlush) {
    const std::int64_t ticks = DateTimeTicks::FromCivil({2026, 12, 23, 14, 5, 9, 1234567});
    SaveStore writer(folder.path);
    writer.SaveBool("flag", true);
    writer.SaveBool("off", false);
    writer.SaveInt("min", std::numeric_limits<std::int32_t>::min());
    writer.SaveInt("max", std::numeric_limits<std::int32_t>::max());
    writer.SaveDateTime("when", ticks);
    writer.SaveInt("retyped", 4);
    writer.SaveBool("retyped", true);

    SaveStore reader(folder.path);
    EXPECT_TRUE(reader.LoadBool("flag", false));
    EXPECT_FALSE(reader.LoadBool("off", true));
    EXPECT_EQ(reader.LoadInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.LoadInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader.LoadDateTime("when", 0), ticks);
    EXPECT_TRUE(reader.LoadBool("retyped", false));
    EXPECT_EQ(reader.LoadInt("retyped", -5), -5);
}

TEST_F(SaveStoreTest, MissingKeysAndOtherTypesGiveTheCallersDefault) {
    SaveStore store(folder.path);
    store.SaveInt("count", 3);
    EXPECT_FALSE(store.Exists("missing"));
    EXPECT_TRUE(store.Exists("count"));
    EXPECT_TRUE(store.LoadBool("missing", true));
    EXPECT_EQ(store.LoadInt("missing", 17), 17);
    EXPECT_EQ(store.LoadDateTime("missing", -3), -3);
    EXPECT_EQ(store.LoadDateTime("count", -3), -3);
    EXPECT_FALSE(store.LoadBool("count", false));
}

TEST_F(SaveStoreTest, SharesTheDatabaseFileWithThePreferenceStore) {
    SaveStore store(folder.path);
    PlayerPrefs prefs(folder.path);
    EXPECT_EQ(store.DatabasePath(), prefs.DatabasePath());
    prefs.SetInt("same", 1);
    prefs.Save();
    store.SaveInt("same", 2);
    EXPECT_EQ(PlayerPrefs(folder.path).GetInt("same"), 1);
    EXPECT_EQ(SaveStore(folder.path).LoadInt("same", 0), 2);
}

TEST_F(SaveStoreTest, KeysShapedLikeSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {"x'); DROP TABLE save_store; --",
                                           "\" OR 1=1 --",
                                           "' OR ''='",
                                           "%",
                                           "_",
                                           "?1",
                                           "",
                                           std::string("nul\0inside", 10),
                                           "a'; UPDATE save_store SET value = 0; --"};
    SaveStore store(folder.path);
    store.SaveInt("plain", -1);
    for (std::size_t i = 0; i < keys.size(); ++i) store.SaveInt(keys[i], static_cast<int>(i));

    SaveStore reader(folder.path);
    EXPECT_EQ(reader.LoadInt("plain", 0), -1);
    EXPECT_FALSE(reader.Exists("nul"));
    EXPECT_FALSE(reader.Exists("x"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reader.LoadInt(keys[i], -99), static_cast<int>(i)) << "key " << keys[i];
    }
}

TEST_F(SaveStoreTest, ASaveSurvivesTheProcessBeingKilledRightAfterIt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveStore store(folder.path);
        store.SaveInt("level_undo_total", 3);
        store.SaveBool("tutorial_begin", true);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    SaveStore store(folder.path);
    EXPECT_EQ(store.LoadInt("level_undo_total", 0), 3);
    EXPECT_TRUE(store.LoadBool("tutorial_begin", false));
}

}  // namespace
