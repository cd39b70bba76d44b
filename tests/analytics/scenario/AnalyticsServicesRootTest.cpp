// The services root on the headless engine with the local social SDK: launches, the social
// queue, one root per run, pause and return, and the game-hidden handler.
#include "analytics/EventFacebook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/JsonLinesAnalyticsClient.h"
#include "analytics/MyAnalytics.h"
#include "analytics/TimeGame.h"
#include "analytics/TimeUpdate.h"
#include "app/ServicesAssembly.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "persistence/DateTimeTicks.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/services/SocialSdk.h"

namespace {

using analytics_test::TempFolder;

constexpr int FramesPerSecond = 60;

// One installation; each Launch is a new process of the game on it.
class ServicesRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plume::AnalyticsClients::Clear();
        Plume::AnalyticsClients::Install(recorder);
    }
    void TearDown() override {
        Quit();
        Plume::Analytics::ClearCache();
        Plume::AnalyticsClients::Clear();
    }

    void Launch(bool holdSdk = false) {
        Quit();
        FirebaseLogEvent::ResetRunState();
        Plume::Analytics::ClearCache();
        store = std::make_unique<SaveStore>(folder.path);
        prefs = std::make_unique<PlayerPrefs>(folder.path);
        sdk = std::make_unique<SocialSdk>();
        sdk->HoldInitialisation(holdSdk);
        harness = std::make_unique<HeadlessHarness>();
        harness->Build([this](Scene& scene) { root = &AddRoot(scene); });
    }
    EventFacebook& AddRoot(Scene& scene) {
        GameObject& object = scene.Create("EventFacebook");
        auto& added = object.Add<EventFacebook>();
        added.saveStore = store.get();
        added.playerPrefs = prefs.get();
        added.socialSdk = sdk.get();
        added.analyticsFolder = folder.path;
        // The wall clock follows the harness's real time, background included.
        added.wallClock = [this] {
            return wallStart +
                   static_cast<std::int64_t>(harness->Platform().RealtimeSinceStartup() *
                                             DateTimeTicks::TicksPerSecond);
        };
        object.Add<TimeUpdate>();
        return added;
    }
    // The end of a process: the preferences flush as the runtime does on quit.
    void Quit() {
        if (!harness) return;
        harness->Quit();
        prefs->Save();
        harness.reset();
        root = nullptr;
    }
    std::vector<std::string> SocialNames() const {
        std::vector<std::string> names;
        for (const auto& event : recorder->Events())
            if (event.service == "facebook") names.push_back(event.name);
        return names;
    }

    TempFolder folder;
    std::int64_t wallStart = DateTimeTicks::FromCivil({2026, 12, 23, 8, 0, 0, 0});
    std::shared_ptr<Plume::AnalyticsRecorder> recorder =
        std::make_shared<Plume::AnalyticsRecorder>();
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<PlayerPrefs> prefs;
    std::unique_ptr<SocialSdk> sdk;
    std::unique_ptr<HeadlessHarness> harness;
    EventFacebook* root = nullptr;
};

TEST_F(ServicesRootTest, StartUpCreatesTheKeysAndWritesItsEventsAsJsonLines) {
    Launch();
    harness->RunFrames(2);
    EXPECT_EQ(EventFacebook::instance(), root);
    for (std::string_view key :
         {KeyLogEvent::TUTORIAL_BEGIN, KeyLogEvent::NUM_VIEW_AD, KeyLogEvent::LEVE_END,
          KeyLogEvent::DAY_CAMPAIGN_AD_IN_DAY, TimeGame::TIME_START_GAME, TimeGame::TIME_OUT_GAME})
        EXPECT_TRUE(store->Exists(key)) << key;
    EXPECT_EQ(KeyLogEvent::dateTimeOpenGame(), wallStart);
    EXPECT_TRUE(prefs->HasKey(EventFacebook::_keySaveNumCountOpenGame));
    EXPECT_TRUE(prefs->HasKey(EventFacebook::_keySaveShownAds5x));

    // The SDK's completion at wake and the first frame each report the launch.
    const std::vector<std::string> launch{SocialSdk::ActivateAppEvent, SocialSdk::ActivateAppEvent};
    EXPECT_EQ(SocialNames(), launch);
    std::vector<std::string> names;
    for (const auto& event :
         Plume::JsonLinesAnalyticsClient::ReadEvents(folder.path / "analytics.jsonl"))
        names.push_back(event.at("name").get<std::string>());
    EXPECT_EQ(names, launch);
}

TEST_F(ServicesRootTest, LaterLaunchesKeepTheStoredCountersAndTheirCreationDay) {
    Launch();
    KeyLogEvent::SetNumViewAds(7);
    store->SaveBool(KeyLogEvent::TUTORIAL_BEGIN, true);
    wallStart += 3 * DateTimeTicks::TicksPerDay;
    Launch();
    EXPECT_EQ(KeyLogEvent::numViewAds(), 7);
    EXPECT_TRUE(store->LoadBool(KeyLogEvent::TUTORIAL_BEGIN, false));
    EXPECT_EQ(KeyLogEvent::dateTimeOpenGame(), wallStart - 3 * DateTimeTicks::TicksPerDay);
}

TEST_F(ServicesRootTest, OnlyTheSecondCountedLaunchSendsOpenTwice) {
    std::vector<int> sentAt;
    for (int launch = 1; launch <= 5; ++launch) {
        recorder->Clear();
        Launch();
        harness->RunFrames(1);
        for (const auto& name : SocialNames())
            if (name == "open_2x") sentAt.push_back(launch);
    }
    EXPECT_EQ(sentAt, std::vector<int>{2});
}

TEST_F(ServicesRootTest, ALaunchIsNotCountedWhileTheSdkIsStillStartingAndQueuedEventsWait) {
    Launch();  // the first launch is counted
    Launch(/*holdSdk=*/true);
    recorder->Clear();
    harness->RunFrames(1);
    Plume::MyAnalytics::Facebook_Complete_Level();
    EventFacebook::LogEventPassLvl5();  // straight to the SDK, which refuses it while starting
    harness->RunFrames(1);
    EXPECT_TRUE(SocialNames().empty());
    EXPECT_EQ(sdk->RefusedEvents(), 1);
    ASSERT_EQ(Plume::Analytics::cachedFacebookAnalytics().size(), 1u);

    sdk->CompleteInitialisation();
    EXPECT_TRUE(Plume::Analytics::cachedFacebookAnalytics().empty());
    // Each waiting completion reports the launch; the queued event follows the first.
    EXPECT_EQ(SocialNames(),
              (std::vector<std::string>{SocialSdk::ActivateAppEvent, "complete_level",
                                        SocialSdk::ActivateAppEvent}));
    EXPECT_EQ(prefs->GetInt(EventFacebook::_keySaveNumCountOpenGame, -1), 1);

    Launch();  // so the next counted launch is the second
    harness->RunFrames(1);
    EXPECT_EQ(SocialNames().back(), "open_2x");
}

TEST_F(ServicesRootTest, TheFifthRewardedMomentOfTheInstallationSendsAdsShownFiveTimes) {
    Launch();
    harness->RunFrames(1);
    std::vector<int> sentAt;
    for (int moment = 1; moment <= 7; ++moment) {
        recorder->Clear();
        if (moment == 3) {
            Launch();  // the count belongs to the installation
            harness->RunFrames(1);
            recorder->Clear();
        }
        EventFacebook::LogEventFacebookAds5X();
        for (const auto& name : SocialNames())
            if (name == "ads_shown_5x") sentAt.push_back(moment);
    }
    EXPECT_EQ(sentAt, std::vector<int>{5});
}

TEST_F(ServicesRootTest, ASecondRootRemovesItselfWithoutCountingTimeAwayAgain) {
    Launch();
    harness->RunFrames(1);
    harness->SendToBackground(120);
    harness->RunFrames(1);
    const int away = store->LoadInt(TimeGame::DISTANCE_TIME_FROM_END_TO_START_GAME, -1);
    EXPECT_EQ(away, 120);

    EventFacebook* second = nullptr;
    harness->Build([&](Scene& scene) { second = &AddRoot(scene); });
    GameObject* secondObject = &second->gameObject();
    harness->RunFrames(1);
    EXPECT_EQ(EventFacebook::instance(), root);
    EXPECT_EQ(store->LoadInt(TimeGame::DISTANCE_TIME_FROM_END_TO_START_GAME, -1), away);
    int roots = 0;
    for (EventFacebook* live : harness->GetEngine().LiveComponents<EventFacebook>()) {
        ++roots;
        EXPECT_NE(&live->gameObject(), secondObject);
    }
    EXPECT_EQ(roots, 1);
}

TEST_F(ServicesRootTest, ReturningToTheAppAddsTheTimeAwayAndReportsTheReturn) {
    Launch();
    harness->RunFrames(1);
    recorder->Clear();
    harness->SendToBackground(200);  // 3 min 20 s away
    harness->RunFrames(1);
    EXPECT_EQ(store->LoadInt(TimeGame::DISTANCE_TIME_FROM_END_TO_START_GAME, -1), 200);
    EXPECT_EQ(SocialNames(), std::vector<std::string>{SocialSdk::ActivateAppEvent});
}

TEST_F(ServicesRootTest, TheSdkCoveringTheGameStopsGameTimeUntilItHandsItBack) {
    Launch();
    auto* tracker = TimeUpdate::instance();
    ASSERT_NE(tracker, nullptr);
    tracker->SetScreenGame(ScreenGame::GamePlay);
    harness->RunFrames(2 * FramesPerSecond);
    sdk->ShowGame(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    harness->RunFrames(5 * FramesPerSecond);
    sdk->ShowGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    harness->RunFrames(1 * FramesPerSecond);
    EXPECT_EQ(tracker->timePlayALevel(), 3);
}

TEST_F(ServicesRootTest, InterstitialEventsCarryTheRootsPosition) {
    Launch();
    root->SetPositionShowInter(FirebaseLogEvent::PositionShowInter::AfterPopupWin);
    recorder->Clear();
    FirebaseLogEvent::LogEventPositionShowInter();
    FirebaseLogEvent::LogEventStateLoadInter(FirebaseLogEvent::StateLoadAds::Success);
    ASSERT_EQ(recorder->Events().size(), 2u);
    EXPECT_EQ(recorder->Events()[0].parameters,
              (std::vector<Plume::AnalyticsParameter>{
                  Plume::AnalyticsParameter::Text("ad_inter_position", "AfterPopupWin")}));
    EXPECT_EQ(recorder->Events()[1].parameters,
              (std::vector<Plume::AnalyticsParameter>{
                  Plume::AnalyticsParameter::Text("ad_inter_position", "AfterPopupWin"),
                  Plume::AnalyticsParameter::Text("ad_inter_load_result", "Success")}));
}

}  // namespace

namespace {

// The game's assembly connects the record's saves to the analytics clients: every save also
// flushes the events written so far, and that stops with the assembly.
TEST(ServicesAssemblyTest, EverySaveOfTheRecordFlushesTheAnalyticsClients) {
    struct Counting final : Plume::IAnalyticsClient {
        void LogEvent(const Plume::AnalyticsEvent&) override {}
        void Flush() override { ++flushes; }
        int flushes = 0;
    };
    TempFolder folder;
    Orin::Core::Architecture::WritableData::PersistentFileHelper::SetDataFolder(folder.path);
    Orin::Core::Architecture::WritableData::WritableDataManagerProvider::ResetManager();
    PlayerDataObject record;
    record.ConfigureFromAssets();
    PlayerPrefs prefs(folder.path);
    auto counting = std::make_shared<Counting>();
    Plume::AnalyticsClients::Clear();
    Plume::AnalyticsClients::Install(counting);
    {
        ServicesAssembly services(folder.path, prefs);
        PlayerDataSaver::Save(record);
        EXPECT_EQ(counting->flushes, 1);
        PlayerDataSaver::Save(record);
        EXPECT_EQ(counting->flushes, 2);
    }
    PlayerDataSaver::Save(record);
    EXPECT_EQ(counting->flushes, 2) << "the connection went with the assembly";
    Plume::AnalyticsClients::Clear();
    Orin::Core::Architecture::WritableData::WritableDataManagerProvider::ResetManager();
}

}  // namespace
