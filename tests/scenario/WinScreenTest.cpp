// The win screen through taps on the real gameplay scene: the plain path, the triple-coins video
// (and one that is not there), the video icon's rule, the gift bar and the chest; and the first
// two levels' tutorial.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsTestSupport.h"
#include "analytics/EventFacebook.h"
#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/TutorialHand.h"
#include "app/screens/TutorialScreen.h"
#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "flow/EndGame.h"
#include "flow/GiftPopupWin.h"
#include "flow/LevelCompleteCountdown.h"
#include "flow/NextLevelButton.h"
#include "scenario/PlaySceneSupport.h"

using namespace playtest;

namespace {

constexpr int Green = 3, Red = 5;

class WinScreenTest : public PlayFixture {
protected:
    void SetUp() override { PlayFixture::SetUp(); }
    void TearDown() override {
        harness.reset();  // the scene goes before the ad front and the store it uses
        ads.reset();
        prefs.reset();
        PlayFixture::TearDown();
    }

    // The gameplay scene with the after-level screens, with or without the ad front.
    void Build(bool withAds) {
        prefs = std::make_unique<PlayerPrefs>(folder);
        for (auto [key, value] : storedPrefs) prefs->SetInt(key, value);
        const auto settings = GameplaySceneBuilder::Settings::ReadFromAssets();
        const TextCatalog texts = TextCatalog::Read(AssetPath(TextCatalog::FileName));
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(
                scene, SceneSettings{}, Services(), [&](Scene& s, Entry& root) {
                    if (withAds) {
                        GameObject& servicesObject = s.Create("Services");
                        services = &servicesObject.Add<EventFacebook>();
                        services->saveStore = store.get();
                        AdsManager::Hooks hooks;
                        hooks.countdownHost = services;
                        hooks.maxLevelReached = [this] {
                            return playerData->Data().MaxLevelReached();
                        };
                        ads = std::make_unique<AdsManager>(adIds, sdk, reachability, hooks);
                        services->adsManager = ads.get();
                    }
                    game = GameplaySceneBuilder::Build(s, root, settings);
                    after = AfterLevelScreens::Build(s, game, texts, prefs.get(),
                                                     WinScreen::Settings::ReadFromAssets());
                });
        });
        harness->RunFrames(1);
        if (withAds) {
            sdk.initComplete();
            harness->RunFrames(1);
            sdk.Video().loaded = true;
            sdk.Video().video.loaded();
            harness->RunFrames(1);
        }
        RememberTotals();
    }

    WinScreen& Win() const { return *after.win; }

    // A press on a control of the canvas, at its centre in window pixels.
    void Press(const GameObject& control) {
        const Vector3 at = control.position();
        harness->Platform().TapScreen({at.x, at.y});
        harness->RunFrames(1);
    }

    // Wins a one-pour level and waits for the screen and its next button.
    void WinALevel() {
        Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
        ASSERT_FALSE(Win().Shown()) << "the countdown comes first";
        ASSERT_TRUE(harness->RunUntil([this] { return Win().Shown(); }, 200));
        ASSERT_TRUE(harness->RunUntil([this] { return Win().NextButton()->activeSelf(); }, 120));
    }

    double Coins() const { return playerData->Data().Coins(); }

    std::vector<std::pair<std::string, int>> storedPrefs;
    std::unique_ptr<PlayerPrefs> prefs;
    AfterLevelScreens after;
    FakeAdSdk sdk;
    FakeReachability reachability;
    ScriptableAdsID::IdAds adIds{false, {"app-1", "banner-1", "inter-1", "video-1"}, {}};
    std::unique_ptr<AdsManager> ads;
    EventFacebook* services = nullptr;
};

TEST_F(WinScreenTest, ThePlainPathGivesOneHundredAndStartsTheNextLevel) {
    Build(false);
    const double before = Coins();
    WinALevel();
    const int level = playerData->Data().Level();
    analytics->Clear();
    Press(*Win().NextButton());
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_FALSE(Win().Shown());
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, level);
    const std::vector<std::string> names = EventNames();
    const std::vector<std::string> expected{"earn_virtual_currency", "shown_inter_at",
                                            "level_start", "ad_video_impression"};
    ASSERT_GE(names.size(), expected.size());
    // In order, each after the one before.
    auto at = names.begin();
    for (const std::string& name : expected) {
        at = std::find(at, names.end(), name);
        ASSERT_NE(at, names.end()) << name << " missing or out of order";
    }

    // The next level is played through taps as usual.
    Tap(0);
    harness->RunFrames(2);
    EXPECT_NE(Move(0).State(), TubeMovementState::Idle);
}

}  // namespace
