// The gameplay root at launch and on return: install time, time away, resume event, pool.
#include <gtest/gtest.h>

#include "persistence/PlayerDataSaver.h"

#include <chrono>

#include "app/GameScenes.h"
#include "flow/Entry.h"
#include "support/RecordFixture.h"

using namespace testsupport;

namespace {

class EntryTest : public StartupFixture {};

TEST_F(EntryTest, FirstLaunchRecordsTheInstallTimeAndSavesAtOnceWithNoAbsence) {
    ASSERT_FALSE(RecordFileExists());
    Entry& entry = BuildGameplayRoots();
    EXPECT_EQ(Entry::Instance(), &entry);
    EXPECT_TRUE(entry.IsFirstLaunch());
    EXPECT_EQ(entry.LastOfflineTimeSpan().count(), 0);
    ASSERT_NE(entry.GeneralPool(), nullptr);
    EXPECT_EQ(Orin::Core::Architecture::Pool::GeneralPool::Application(), entry.GeneralPool());
    // Handed to the save writer before any frame ran, and without the saver's stamp.
    PlayerDataSaver::FinishWrites();
    EXPECT_TRUE(RecordFileExists());
    const PlayerData saved = ReadBack();
    EXPECT_GE(saved.InstallTime(), 0);
    EXPECT_EQ(saved.LastTimeSaved(), -99);
    // The launch stamp is written by the saver at the end of the first frame.
    harness->RunFrames(1);
    EXPECT_EQ(ReadBack().LastTimeSaved(), ClockStart + Seconds(1.0 / 60));
}

TEST_F(EntryTest, LaterLaunchMeasuresTheTimeSinceTheLastSave) {
    struct Case {
        const char* what;
        std::int64_t lastTimeSaved;
        std::int64_t expectedAbsence;
    };
    const Case cases[] = {
        {"saved 90 minutes before", ClockStart - Seconds(90 * 60), Seconds(90 * 60)},
        {"saved 3 days before", ClockStart - Seconds(3 * 86400), Seconds(3 * 86400)},
        {"never saved", -99, 0},
        {"zero stamp", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.reset();
        harness = std::make_unique<HeadlessHarness>();
        const std::int64_t installTime = ClockStart - Seconds(86400 * 10);
        WriteEarlierRecord(installTime, c.lastTimeSaved);
        Entry& entry = BuildGameplayRoots();
        EXPECT_FALSE(entry.IsFirstLaunch());
        EXPECT_EQ(entry.LastOfflineTimeSpan().count(), c.expectedAbsence);
        EXPECT_EQ(playerData->Data().InstallTime(), installTime) << "kept";
        EXPECT_EQ(playerData->Data().LastTimeSaved(), ClockStart) << "stamped now";
    }
}

TEST_F(EntryTest, RegainingFocusMeasuresTheAbsenceThenRaisesResume) {
    Entry& entry = BuildGameplayRoots();
    int measured = 0;
    int resumed = 0;
    Orin::Core::Subscription onMeasured =
        entry.OnCalculatedOfflineDuration.Subscribe([&] { ++measured; });
    Orin::Core::Subscription onResume = entry.onAppResume.AddListener([&] {
        ++resumed;
        EXPECT_EQ(measured, 1) << "measured before the resume event";
    });
    harness->RunFrames(10);
    harness->SendToBackground(3600);  // the focus-loss frame saves and stamps the record
    EXPECT_EQ(measured, 0) << "losing focus measures nothing";
    harness->RunFrames(1);
    EXPECT_EQ(resumed, 1);
    // From the focus-loss frame's stamp to the next frame: the hour plus one frame (to a tick).
    EXPECT_NEAR(static_cast<double>(entry.LastOfflineTimeSpan().count()),
                static_cast<double>(Seconds(3600 + 1.0 / 60)), 1.0);
}

// Stands in for components that want a call while they are switched off.
class Dormant : public Entry::InactiveUpdatable {
public:
    int calls = 0;
    void InactiveUpdate() override { ++calls; }
};

TEST_F(EntryTest, InactiveUpdatablesGetTheirCallOnlyWhileInactiveOrDisabled) {
    Dormant* hidden = nullptr;
    Dormant* disabled = nullptr;
    Dormant* live = nullptr;
    BuildGameplayRoots({}, nullptr, [&](Scene& scene, Entry& entry) {
        GameObject& off = scene.Create("Off");
        off.Hide();
        hidden = &off.Add<Dormant>();
        disabled = &scene.Create("Disabled").Add<Dormant>();
        disabled->SetEnabled(false);
        live = &scene.Create("Live").Add<Dormant>();
        entry.updatableObjects = {hidden, disabled, live};
    });
    harness->RunFrames(3);
    EXPECT_EQ(hidden->calls, 3);
    EXPECT_EQ(disabled->calls, 3);
    EXPECT_EQ(live->calls, 0);
}

}  // namespace
