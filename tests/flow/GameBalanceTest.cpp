// The skin-unlock levels of the balance data and the stored per-level unlock flags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/PlayerPrefs.h"
#include "flow/GameBalance.h"
#include "flow/LevelUnlockedState.h"

namespace {

// Checks which level unlocks each skin and how the unlock flags are stored. The balance turns
// per-skin level counts into running sums, {2, 3, 5} into 2, 5 and 10, and answers its queries
// from them. A level equal to a sum already counts as reached, and -1 means no skin is left. The
// flag test goes through a static store pointer to preferences on disk.
TEST(GameBalanceTest, SkinUnlockLevelsAreRunningSumsAndTheCountStopsAtTheFirstLaterOne) {
    GameBalance balance;
    balance.skinUnlockLevelCounts = {2, 3, 5};
    struct Case {
        int level;
        int available;
        int next;
    };
    for (const Case c : {Case{1, 0, 2}, Case{2, 1, 5}, Case{5, 2, 10}, Case{40, 3, -1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(balance.GetTotalSkinAvailableCount(c.level), c.available);
        EXPECT_EQ(balance.GetNextLevelToUnlockNewSkin(c.level), c.next);
    }
    // Checked after the loop because the queries derive this list from the counts set above.
    EXPECT_EQ(balance.skinUnlockLevels, (std::vector<std::int32_t>{2, 5, 10}));
    EXPECT_EQ(balance.GetUnlockableSkinCount(40), 3) << "no record: nothing unlocked yet";
}

TEST(GameBalanceTest, AtMostTenSkinsCountAndThenThereIsNoNextLevel) {
    GameBalance balance;
    // Twelve counts of 1 give the sums 1 to 12, so level 100 passes them all and only the cap
    // holds the answer at 10.
    balance.skinUnlockLevelCounts = std::vector<std::int32_t>(12, 1);
    EXPECT_EQ(balance.GetTotalSkinAvailableCount(100), 10);
    EXPECT_EQ(balance.GetNextLevelToUnlockNewSkin(100), -1);
    EXPECT_EQ(balance.GetNextLevelToUnlockNewSkin(9), 10);
    EXPECT_THROW((void)balance.GetSkinCost(1), std::logic_error);
}

TEST(LevelUnlockedStateTest, AFlagIsStoredUnderItsKeyAndFlushed) {
    // The process id keeps test runs at the same time out of each other's folder; a leftover with
    // the same id is removed first.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ws-unlock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        PlayerPrefs prefs(folder);
        Plume::LevelUnlockedState::SetPreferenceStore(&prefs);
        EXPECT_EQ(Plume::LevelUnlockedState::GetLevelStoreKey(7), "LevelUnlockedState_7");
        EXPECT_FALSE(Plume::LevelUnlockedState::IsLevelUnlocked(7));
        Plume::LevelUnlockedState::UnlockLevel(7);
        EXPECT_TRUE(Plume::LevelUnlockedState::IsLevelUnlocked(7));
        EXPECT_FALSE(Plume::LevelUnlockedState::IsLevelUnlocked(8));
        EXPECT_EQ(prefs.GetInt("LevelUnlockedState_7"), 1);
        // The static pointer must be cleared before prefs goes out of scope, or it would dangle.
        Plume::LevelUnlockedState::SetPreferenceStore(nullptr);
    }
    // A second object on the same folder has to read the value from disk, not from the first one's
    // memory.
    PlayerPrefs reopened(folder);
    EXPECT_EQ(reopened.GetInt("LevelUnlockedState_7"), 1) << "flushed to storage";
    std::filesystem::remove_all(folder);
}

}  // namespace
