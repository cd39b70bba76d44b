// When the player record reaches its file: the real-time period, requests, focus loss and quit.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameScenes.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "persistence/PlayerDataSaver.h"
#include "support/RecordFixture.h"

using namespace testsupport;

namespace {

// Drives the saver through simulated frames and checks when the record is written and what the
// file then holds. A subscription to the before-save event logs the time of each save, while
// ReadBack shows the stored record rather than the one in memory. SetUp runs one frame so that the
// launch save is over before a test starts counting. TearDown drops the subscription first, then
// the harness, then the preferences, because the scene was built with a raw pointer to them.
class PlayerDataSaverTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        WriteEarlierRecord(ClockStart - Seconds(86400), ClockStart - Seconds(600));
        prefs = std::make_unique<PlayerPrefs>(folder);
        saves = PlayerDataSaver::OnBeforeSave.Subscribe(
            [this] { saveTimes.push_back(Time::realtimeSinceStartup()); });
        SceneSettings settings;
        settings.mobileSaveInterval = 300;
        settings.standAloneSaveInterval = 10;
        entry = &BuildGameplayRoots(settings, prefs.get());
        harness->RunFrames(1);  // the launch stamp is saved at the end of the first frame
        ASSERT_EQ(saveTimes.size(), 1u);
        saveTimes.clear();
    }
    void TearDown() override {
        saves.Reset();
        harness.reset();
        prefs.reset();
        StartupFixture::TearDown();
    }
    // Counts 60 frames to a second and rounds to the nearest frame: 12 * 60 seconds become 43200
    // frames.
    void RunSeconds(double seconds) { harness->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    std::unique_ptr<PlayerPrefs> prefs;
    Entry* entry = nullptr;
    Orin::Core::Subscription saves;
    // One entry per save, in seconds since startup; SetUp clears the launch save's entry.
    std::vector<double> saveTimes;
};

TEST_F(PlayerDataSaverTest, TwelveMinutesSaveAtFiveAndTenAddingWholePeriodsAndQuitAddsNothing) {
    EXPECT_EQ(entry->playerDataSaver->Interval(), 300) << "the phone period";
    RunSeconds(12 * 60);
    ASSERT_EQ(saveTimes.size(), 2u);
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(saveTimes[0], 300, 0.05);
    EXPECT_NEAR(saveTimes[1], 600, 0.05);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 600);

    // Quit comes at about 720 s, 120 s into the third period, so the file is written again but the
    // total stays at 2 * 300.
    harness->Quit();
    ASSERT_EQ(saveTimes.size(), 3u);
    const PlayerData saved = ReadBack();
    EXPECT_FLOAT_EQ(saved.TimeSpentInGame(), 600) << "the cut-short period adds nothing";
    EXPECT_EQ(saved.LastTimeSaved(), PlayerDataSaver::Now()) << "stamped by the quit save";

    harness->Quit();  // a second quit notice changes nothing and loses nothing
    EXPECT_EQ(saveTimes.size(), 3u);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 600);
}

TEST_F(PlayerDataSaverTest, RequestsInOneFrameGiveOneSaveAtItsEnd) {
    // The 7 seconds mark the record in memory, so reading 0 and later 7 from the file shows which
    // frame wrote it.
    playerData->Data().AddTimeSpentInGame(7);
    for (int i = 0; i < 3; ++i) entry->playerDataSaver->SetSaveThisFrame(true);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 0) << "nothing written before the frame ends";
    harness->RunFrames(1);
    EXPECT_EQ(saveTimes.size(), 1u);
    EXPECT_FALSE(entry->playerDataSaver->SaveThisFrame());
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 7);
    harness->RunFrames(5);
    EXPECT_EQ(saveTimes.size(), 1u);
}

TEST_F(PlayerDataSaverTest, LosingFocusSavesAndFlushesPreferencesAndReturnSavesAgain) {
    // One minute is well short of the 300 s period, so the only save counted next is the one
    // caused by losing focus.
    RunSeconds(60);
    prefs->SetInt("EffectOn", 0);
    playerData->Data().AddTimeSpentInGame(1);
    harness->SendToBackground(3600);
    ASSERT_EQ(saveTimes.size(), 1u) << "saved once, at the moment focus went";
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 1);
    // A new PlayerPrefs on the same folder sees only what was flushed; without the flush it would
    // return the fallback 1.
    EXPECT_EQ(PlayerPrefs(folder).GetInt("EffectOn", 1), 0) << "preferences flushed on pause";

    // Back after an hour: the stamp is saved at the end of the return frame, and the pending
    // period ends in that frame adding one period, not twelve.
    harness->RunFrames(1);
    EXPECT_EQ(saveTimes.size(), 3u);
    const PlayerData saved = ReadBack();
    // The 1 second added before the pause plus one period of 300.
    EXPECT_FLOAT_EQ(saved.TimeSpentInGame(), 301);
    EXPECT_EQ(saved.LastTimeSaved(), PlayerDataSaver::Now());
}

TEST_F(PlayerDataSaverTest, QuitFlushesPreferencesToo) {
    prefs->SetInt("rate", 3);
    harness->Quit();
    EXPECT_EQ(PlayerPrefs(folder).GetInt("rate"), 3);
}

TEST_F(PlayerDataSaverTest, BeforeSaveHandlersBringDataInBeforeTheStampAndTheWrite) {
    std::int64_t stampSeenByHandler = 0;
    Orin::Core::Subscription topUp = PlayerDataSaver::OnBeforeSave.Subscribe([&] {
        stampSeenByHandler = playerData->Data().LastTimeSaved();
        playerData->Data().AddTimeSpentInGame(2);
    });
    // Lets the clock move past the launch stamp; otherwise the old and new stamps could be equal
    // and the strict comparison below would fail.
    RunSeconds(30);
    PlayerDataSaver::Save(*playerData);
    const PlayerData saved = ReadBack();
    EXPECT_FLOAT_EQ(saved.TimeSpentInGame(), 2);
    EXPECT_LT(stampSeenByHandler, saved.LastTimeSaved()) << "the stamp comes after the handlers";
    EXPECT_EQ(saved.LastTimeSaved(), PlayerDataSaver::Now());
}

// Uses no fixture, so no subscription from a test is active here and the event must hold a handler
// of its own.
TEST(PlayerDataSaverEventTest, RaisingBeforeSaveNeverFindsItEmpty) {
    EXPECT_FALSE(PlayerDataSaver::OnBeforeSave.Empty());
}

}  // namespace
