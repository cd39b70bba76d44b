// Scene changes: the splash loader's delay and held activation, the scene loader, device settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "engine/SceneManager.h"
#include "flow/SceneLoader.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Both scenes are registered anew for each test, and a test tells that a switch has happened by
// the name of the active scene.
class SceneFlowTest : public ::testing::Test {
protected:
    // Scene 0 holds whatever the test builds; scene 1 is an empty target.
    void SetUp() override {
        SceneManager::AddScene("Start", [](Scene&) {});
        SceneManager::AddScene("Target", [](Scene& scene) { scene.Create("TargetRoot"); });
    }
    bool TargetActive() { return SceneManager::GetActiveScene().name() == "Target"; }

    HeadlessHarness harness;
};

TEST_F(SceneFlowTest, SplashWaitsItsDelayThenLoadsInTheBackgroundAndActivates) {
    SceneSettings settings;
    settings.splashDelaySeconds = 2;
    settings.targetFps = 45;
    int startLoads = 0;
    int gameplayScreens = 0;
    // Subscribed before the splash is built, so a signal sent during the build would be counted
    // too.
    Orin::Core::Subscription screen =
        PebbleLoadNextScene::OnGamePlayScreenShown().Subscribe([&] { ++gameplayScreens; });
    harness.Build([&](Scene& scene) {
        // The last argument is the index of the scene to load: 1 is Target, the second one
        // registered.
        GameScenes::BuildSplash(scene, settings, 1);
        scene.Find("Splash")->Get<PebbleLoadNextScene>()->onStartLoad.Bind([&] { ++startLoads; });
    });
    EXPECT_EQ(harness.Platform().TargetFrameRates(), std::vector<int>{45});
    EXPECT_EQ(harness.Platform().SleepTimeouts(), std::vector<int>{SleepTimeout::NeverSleep});

    harness.RunFrames(1);
    EXPECT_FALSE(PebbleLoadNextScene::FinishedLoading());
    // With the frame before, 119 frames have run: at 60 a second that is about 1.98 seconds, just
    // under the delay of 2.
    harness.RunFrames(118);  // not quite two seconds
    EXPECT_EQ(startLoads, 0);
    EXPECT_FALSE(TargetActive());

    int frames = 0;
    // Stops as soon as the load has started, so the held state between loading and activation can
    // be checked.
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            ++frames;
            return startLoads == 1;
        },
        5));
    EXPECT_FALSE(TargetActive()) << "loaded in the background, activation held";
    EXPECT_FALSE(PebbleLoadNextScene::FinishedLoading());
    EXPECT_EQ(gameplayScreens, 0);

    ASSERT_TRUE(harness.RunUntil([&] { return TargetActive(); }, 5));
    EXPECT_TRUE(PebbleLoadNextScene::FinishedLoading());
    EXPECT_EQ(gameplayScreens, 1);
    EXPECT_EQ(startLoads, 1);
    EXPECT_EQ(harness.LoadedScenes().back(), "Target");
    // More than three further seconds, enough for a repeated delay and load to show up in the
    // counts.
    harness.RunFrames(200);
    EXPECT_EQ(gameplayScreens, 1) << "one load, one switch";
}

TEST_F(SceneFlowTest, SceneLoaderActivatesAtOnceOrAfterItsMinimumTime) {
    struct Case {
        bool async;
        float minimumSeconds;
        int fewestFrames;  // frames after Load() until the target is active
        int mostFrames;
    };
    // One second is 60 frame times; the sum of float frame times may need one more.
    for (const Case c : {Case{false, 0, 1, 1}, Case{true, 0, 1, 1}, Case{true, 1.0f, 61, 62}}) {
        SCOPED_TRACE(testing::Message() << "async " << c.async << " minimum " << c.minimumSeconds);
        // The round before left Target active, so without going back to Start the wait below would
        // end before the loader had done anything.
        SceneManager::LoadScene("Start");
        harness.RunFrames(1);
        SceneLoader* loader = nullptr;
        harness.Build([&](Scene& scene) {
            loader = &scene.Create("Loader").Add<SceneLoader>();
            loader->sceneName = "Target";
            loader->async = c.async;
            loader->mininumSyncLoadingTime = c.minimumSeconds;
        });
        loader->Load();
        int frames = 0;
        ASSERT_TRUE(harness.RunUntil(
            [&] {
                ++frames;
                return TargetActive();
            },
            200));
        // For a minimum of one second, 60 frame times must pass and the switch comes on the next
        // count, 61, or on 62 when the float sum falls just short.
        EXPECT_GE(frames, c.fewestFrames);
        EXPECT_LE(frames, c.mostFrames);
    }
}

}  // namespace

namespace {

TEST(FadeSceneGamePlayTest, HoldsOpaqueHalfASecondClosesTheShopThenFadesOutAndHides) {
    HeadlessHarness harness;
    ScreenCover* cover = nullptr;
    GameObject* shop = nullptr;
    GameObject* fade = nullptr;
    harness.Build([&](Scene& scene) {
        shop = &scene.Create("Shop");
        fade = &scene.Create("Fade");
        cover = &fade->Add<ScreenCover>();
        // Starts almost transparent, so the full alpha after one frame can only come from the fade
        // component.
        cover->color.a = 0.2f;
        fade->Add<FadeSceneGamePlay>()._popupShopp = shop;
    });
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(cover->color.a, 1) << "opaque at once";
    // 29 frames in all, about 0.48 seconds: the hold is not over and the shop is still open.
    harness.RunFrames(28);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    // 32 frames, about 0.53 seconds: just past the half second.
    harness.RunFrames(3);
    EXPECT_FALSE(shop->activeSelf()) << "closed after half a second";
    // 47 frames, about 0.78 seconds: the fade is under way, so the alpha lies strictly between its
    // ends.
    harness.RunFrames(15);
    EXPECT_GT(cover->color.a, 0);
    EXPECT_LT(cover->color.a, 1);
    EXPECT_TRUE(fade->activeSelf());
    // 67 frames, about 1.12 seconds: the fade has ended and the object has switched itself off.
    harness.RunFrames(20);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    EXPECT_FALSE(fade->activeSelf()) << "hidden when the fade completes";
}

}  // namespace
