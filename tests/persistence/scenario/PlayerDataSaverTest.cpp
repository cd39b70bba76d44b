// When the player record reaches its file: the real-time period, requests, focus loss and quit.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/KeyValueDatabase.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "framework/OrinLog.h"
#include "framework/WorkerThreads.h"
#include "persistence/AtomicFile.h"
#include "persistence/PlayerDataSaver.h"
#include "support/RecordFixture.h"

using namespace testsupport;

namespace {

// A device that runs out of room: every write of the record's files fails with ENOSPC while
// `full` is set. In place while it lives.
class FullDisk : public wd::FileSystemCalls {
public:
    FullDisk() { wd::AtomicFile::SetFileSystemCalls(this); }
    ~FullDisk() override { wd::AtomicFile::SetFileSystemCalls(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    std::atomic<bool> full{false};  // set on the test's thread, read on the writer's
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (!full) return FileSystemCalls::Write(fd, data, size);
        errno = ENOSPC;
        return -1;
    }
};

// Error lines of the log, captured while it lives.
struct ErrorLines {
    ErrorLines() {
        Orin::Core::OrinLog::SetSink([this](Orin::Core::LogLevel level, std::string_view line) {
            if (level == Orin::Core::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { Orin::Core::OrinLog::SetSink({}); }
    std::vector<std::string> lines;
};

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
    void RunSeconds(double seconds) { harness->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    std::unique_ptr<PlayerPrefs> prefs;
    Entry* entry = nullptr;
    Orin::Core::Subscription saves;
    std::vector<double> saveTimes;
};

TEST_F(PlayerDataSaverTest, TwelveMinutesSaveAtFiveAndTenAddingWholePeriodsAndQuitAddsNothing) {
    EXPECT_EQ(entry->playerDataSaver->Interval(), 300) << "the phone period";
    RunSeconds(12 * 60);
    ASSERT_EQ(saveTimes.size(), 2u);
    EXPECT_NEAR(saveTimes[0], 300, 0.05);
    EXPECT_NEAR(saveTimes[1], 600, 0.05);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 600);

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

// Coins earned or spent are on disk at the end of their frame, not at the next period.
TEST_F(PlayerDataSaverTest, AFrameInWhichTheCoinsChangeEndsWithASave) {
    harness->RunFrames(1);
    const std::size_t before = saveTimes.size();
    playerData->Data().AddCoins(100);
    harness->RunFrames(1);
    EXPECT_EQ(saveTimes.size(), before + 1);
    EXPECT_DOUBLE_EQ(ReadBack().Coins(), 100);
    ASSERT_TRUE(playerData->Data().SpendCoins(40));
    harness->RunFrames(1);
    EXPECT_EQ(saveTimes.size(), before + 2);
    EXPECT_DOUBLE_EQ(ReadBack().Coins(), 60);
    harness->RunFrames(5);
    EXPECT_EQ(saveTimes.size(), before + 2) << "no save without a change";
}

TEST_F(PlayerDataSaverTest, LosingFocusSavesAndFlushesPreferencesAndReturnSavesAgain) {
    RunSeconds(60);
    prefs->SetInt("EffectOn", 0);
    playerData->Data().AddTimeSpentInGame(1);
    harness->SendToBackground(3600);
    ASSERT_EQ(saveTimes.size(), 1u) << "saved once, at the moment focus went";
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 1);
    EXPECT_EQ(PlayerPrefs(folder).GetInt("EffectOn", 1), 0) << "preferences flushed on pause";

    // Back after an hour: the stamp is saved at the end of the return frame, and the pending
    // period ends in that frame adding one period, not twelve.
    harness->RunFrames(1);
    EXPECT_EQ(saveTimes.size(), 3u);
    const PlayerData saved = ReadBack();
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
    RunSeconds(30);
    PlayerDataSaver::Save(*playerData);
    const PlayerData saved = ReadBack();
    EXPECT_FLOAT_EQ(saved.TimeSpentInGame(), 2);
    EXPECT_LT(stampSeenByHandler, saved.LastTimeSaved()) << "the stamp comes after the handlers";
    EXPECT_EQ(saved.LastTimeSaved(), PlayerDataSaver::Now());
}

// A full disk: the player is told once, the record stays in memory, the save is retried after
// 1 s, 2 s, 4 s ... up to a minute apart (never every frame, however many requests come in),
// one error line for the whole burst, and the first save that finds room again writes it all.
// The policy on the writer's inline path (the browser's), where an attempt's outcome is known
// when it ends and the game's clock is all that counts; the threaded outcome is below.
TEST_F(PlayerDataSaverTest, AFullDiskIsToldOnceRetriedWithAGrowingDelayAndSavedWhenRoomReturns) {
    struct Inline {
        Inline() { Orin::Core::WorkerThreads::SetAvailable(false); }
        ~Inline() { Orin::Core::WorkerThreads::SetAvailable(true); }
    } writesInline;
    ErrorLines errors;
    FullDisk disk;
    PlayerDataSaver& saver = *entry->playerDataSaver;
    std::vector<bool> failures;
    int recoveries = 0;
    Orin::Core::Subscription failed =
        saver.OnSaveFailed.Subscribe([&](bool storageFull) { failures.push_back(storageFull); });
    Orin::Core::Subscription recovered = saver.OnSaveRecovered.Subscribe([&] { ++recoveries; });

    disk.full = true;
    playerData->Data().AddTimeSpentInGame(42);
    saver.SetSaveThisFrame(true);
    harness->RunFrames(1);
    EXPECT_EQ(failures, std::vector<bool>{true}) << "told at once that the storage is full";
    EXPECT_TRUE(saver.SavesFailing());
    // Four minutes of play on the full disk, a level won (a save request) every 20 seconds.
    for (int second = 0; second < 250; ++second) {
        if (second % 20 == 0) saver.SetSaveThisFrame(true);
        RunSeconds(1);
    }
    ASSERT_GE(saveTimes.size(), 8u);
    EXPECT_LE(saveTimes.size(), 20u) << "retried far more often than once a period";
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(saveTimes[i] - saveTimes[i - 1], 1 << (i - 1), 0.05) << "retry " << i;
    for (std::size_t i = 1; i < saveTimes.size(); ++i)
        EXPECT_LE(saveTimes[i] - saveTimes[i - 1], 60.05) << "retry " << i;
    EXPECT_EQ(failures.size(), 1u) << "one notice for the whole burst";
    EXPECT_EQ(errors.lines.size(), 1u) << "one error line for the whole burst";
    EXPECT_EQ(recoveries, 0);
    EXPECT_FLOAT_EQ(playerData->Data().TimeSpentInGame(), 42) << "the record kept in memory";
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 0) << "nothing reached the file";

    disk.full = false;
    const std::size_t attempts = saveTimes.size();
    RunSeconds(60);
    EXPECT_EQ(saveTimes.size(), attempts + 1) << "saved within a retry period of the room";
    EXPECT_EQ(recoveries, 1);
    EXPECT_FALSE(saver.SavesFailing());
    EXPECT_GE(playerData->Data().TimeSpentInGame(), 42);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), playerData->Data().TimeSpentInGame());
    RunSeconds(120);
    EXPECT_EQ(saveTimes.size(), attempts + 1) << "back on the regular schedule";
    EXPECT_EQ(errors.lines.size(), 1u);
}

// A quit or a loss of focus while saves fail still tries, and a later burst is told again. The
// writer's thread tells of a failure at a frame's end once it has tried.
TEST_F(PlayerDataSaverTest, FocusLossAndQuitStillTryWhileSavesFail) {
    ErrorLines errors;
    FullDisk disk;
    int failures = 0;
    Orin::Core::Subscription failed =
        entry->playerDataSaver->OnSaveFailed.Subscribe([&](bool) { ++failures; });
    disk.full = true;
    entry->playerDataSaver->SetSaveThisFrame(true);
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    disk.full = false;
    playerData->Data().AddTimeSpentInGame(5);
    harness->SendToBackground(10);
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 5) << "focus loss saved at once";
    EXPECT_FALSE(entry->playerDataSaver->SavesFailing());
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();

    disk.full = true;
    playerData->Data().AddTimeSpentInGame(3);
    entry->playerDataSaver->SetSaveThisFrame(true);
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    EXPECT_EQ(failures, 2) << "a new burst is told again";
    disk.full = false;
    harness->Quit();
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 8) << "the quit save did not wait for a retry";
    EXPECT_EQ(errors.lines.size(), 2u);
}

// What must not be told before it is kept (the bot's lines, which the kill campaign checks
// against the file) waits for a save taken after it to reach the file, through failures too.
TEST_F(PlayerDataSaverTest, WhatWaitsForTheSaveIsToldOnlyOnceTheFileHoldsIt) {
    FullDisk disk;
    PlayerDataSaver& saver = *entry->playerDataSaver;
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    std::vector<double> toldWithCoins;
    auto tell = [&] { toldWithCoins.push_back(playerData->Data().Coins()); };

    playerData->Data().AddCoins(100);
    saver.WhenSaved(tell);
    PlayerDataSaver::FinishWrites();
    EXPECT_TRUE(toldWithCoins.empty()) << "no save was taken yet: it comes at the frame's end";
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    EXPECT_EQ(toldWithCoins, std::vector<double>{100});
    EXPECT_DOUBLE_EQ(ReadBack().Coins(), 100);

    disk.full = true;
    playerData->Data().AddCoins(5);
    saver.WhenSaved(tell);
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    EXPECT_TRUE(saver.SavesFailing());
    EXPECT_EQ(toldWithCoins.size(), 1u) << "told while the save failed";
    disk.full = false;
    RunSeconds(2);
    PlayerDataSaver::FinishWrites();
    EXPECT_EQ(toldWithCoins, (std::vector<double>{100, 105})) << "told once the retry wrote it";
    EXPECT_DOUBLE_EQ(ReadBack().Coins(), 105);
}

// The preferences are flushed first on quit; when that flush fails (here the database may not
// grow) the record is still saved.
TEST_F(PlayerDataSaverTest, AFailingPreferenceFlushDoesNotCostTheRecordItsQuitSave) {
    ErrorLines errors;
    KeyValueDatabase limits(folder);
    prefs->SetInt("seed", 1);
    prefs->Save();
    limits.Execute("PRAGMA max_page_count=" + *limits.QueryText("PRAGMA page_count"));
    for (int i = 0; i < 20; ++i)
        prefs->SetString("big" + std::to_string(i), std::string(4000, 'x'));
    playerData->Data().AddTimeSpentInGame(9);
    harness->Quit();
    EXPECT_FLOAT_EQ(ReadBack().TimeSpentInGame(), 9);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("storage is full"), std::string::npos) << errors.lines[0];
    limits.Execute("PRAGMA max_page_count=1000000");
}

// The first launch on a full disk: the game starts, and the saver tells the player and retries.
class PlayerDataSaverFirstLaunchTest : public StartupFixture {};

TEST_F(PlayerDataSaverFirstLaunchTest, AFirstLaunchOnAFullDiskStartsAndKeepsTrying) {
    ErrorLines errors;
    FullDisk disk;
    disk.full = true;
    Entry* entry = nullptr;
    harness->Build([&](Scene& scene) {
        entry = &GameScenes::BuildGameplay(scene, SceneSettings{}, {playerData.get()});
    });
    int failures = 0;
    Orin::Core::Subscription failed =
        entry->playerDataSaver->OnSaveFailed.Subscribe([&](bool) { ++failures; });
    harness->RunFrames(1);
    PlayerDataSaver::FinishWrites();
    EXPECT_TRUE(entry->IsFirstLaunch());
    EXPECT_TRUE(entry->playerDataSaver->SavesFailing());
    EXPECT_EQ(failures, 1);
    disk.full = false;
    harness->RunFrames(2 * 60);
    PlayerDataSaver::FinishWrites();
    EXPECT_FALSE(entry->playerDataSaver->SavesFailing());
    EXPECT_GE(ReadBack().InstallTime(), 0) << "the install time reached the file";
    EXPECT_EQ(errors.lines.size(), 1u) << (errors.lines.empty() ? "" : errors.lines[0]);
}

TEST(PlayerDataSaverEventTest, RaisingBeforeSaveNeverFindsItEmpty) {
    EXPECT_FALSE(PlayerDataSaver::OnBeforeSave.Empty());
}

}  // namespace
