#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        for (const char* name : {"Splash", "Gameplay"}) {
            SceneManager::AddScene(name, [this, name](Scene& scene) {
                scene.Create(std::string(name) + "Root").Add<Recorder>(log);
            });
        }
    }

    CallLog log;  // outlives the harness, whose shutdown still logs
    HeadlessHarness harness;
};

TEST_F(SceneLoadingTest, LoadByIndexOrNameSwapsBeforeTheNextFrameRuns) {
    SceneManager::LoadScene("Splash");
    EXPECT_EQ(harness.Find("SplashRoot"), nullptr);  // nothing happens inside the frame
    harness.RunFrames(1);
    ASSERT_NE(harness.Find("SplashRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);

    SceneManager::LoadScene(1);
    harness.RunFrames(1);
    EXPECT_EQ(harness.Find("SplashRoot"), nullptr);
    EXPECT_NE(harness.Find("GameplayRoot"), nullptr);
    EXPECT_EQ(harness.LoadedScenes(), (std::vector<std::string>{"Splash", "Gameplay"}));
    // The old scene's objects were told, before the new scene woke.
    const auto destroyed = std::find(log.begin(), log.end(), "SplashRoot.OnDestroy");
    const auto woke = std::find(log.begin(), log.end(), "GameplayRoot.Awake");
    EXPECT_LT(destroyed, woke);
}

TEST_F(SceneLoadingTest, AdditiveLoadAddsToTheActiveScene) {
    SceneManager::LoadScene(0);
    harness.RunFrames(1);
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    harness.RunFrames(1);
    EXPECT_NE(harness.Find("SplashRoot"), nullptr);
    EXPECT_NE(harness.Find("GameplayRoot"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "SplashRoot.OnDestroy"), 0);
}

TEST_F(SceneLoadingTest, UnknownScenesAreRefused) {
    EXPECT_THROW(SceneManager::LoadScene("Missing"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadSceneAsync(2), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadScene(-1), std::invalid_argument);
}

// A half-built scene used to be logged and then run, blank, for ever.
TEST_F(SceneLoadingTest, ABuilderThatThrowsEndsTheFrameWithTheSceneAndTheCause) {
    const int broken = SceneManager::AddScene("Broken", [this](Scene& scene) {
        scene.Create("BrokenRoot").Add<Recorder>(log);
        throw std::runtime_error("palette.json: colors: must be a list of 12 entries");
    });
    SceneManager::LoadScene(0);
    harness.RunFrames(1);
    SceneManager::LoadScene(broken);
    try {
        harness.RunFrames(1);
        FAIL() << "the frame went on";
    } catch (const SceneBuildError& e) {
        EXPECT_STREQ(e.what(),
                     "Building scene 'Broken' failed: palette.json: colors: must be a list of 12 "
                     "entries");
    }
    EXPECT_EQ(harness.LoadedScenes(), std::vector<std::string>{"Splash"})
        << "no scene-loaded notice for a scene that did not build";
    EXPECT_EQ(std::count(log.begin(), log.end(), "BrokenRoot.Awake"), 0) << "nothing woke";
}

TEST_F(SceneLoadingTest, HeldActivationWaitsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene(0);
    harness.RunFrames(1);
    int completions = 0;
    auto operation = SceneManager::LoadSceneAsync("Gameplay");
    operation->SetAllowSceneActivation(false);
    Orin::Core::Subscription onDone = operation->OnCompleted.Subscribe([&] { ++completions; });
    EXPECT_FLOAT_EQ(operation->progress(), 0);
    harness.RunFrames(5);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_NE(harness.Find("SplashRoot"), nullptr);
    EXPECT_EQ(harness.Find("GameplayRoot"), nullptr);

    operation->SetAllowSceneActivation(true);
    EXPECT_EQ(harness.Find("GameplayRoot"), nullptr);  // the swap waits for the frame boundary
    harness.RunFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(harness.Find("GameplayRoot"), nullptr);
    EXPECT_EQ(harness.Find("SplashRoot"), nullptr);
    harness.RunFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneLoadingTest, ObjectsKeptAcrossLoadsSurviveWithTheirChildrenAndRoutines) {
    SceneManager::LoadScene(0);
    harness.RunFrames(1);
    GameObject& services = harness.ActiveScene().Create("Services");
    services.CreateChild("Child").Add<Recorder>(log);
    Recorder& recorder = services.Add<Recorder>(log);
    int ticks = 0;
    struct Ticker : Component {
        int* ticks = nullptr;
        Routine Tick() {
            for (;;) {
                ++*ticks;
                co_await NextFrame{};
            }
        }
    };
    auto& ticker = services.Add<Ticker>();
    ticker.ticks = &ticks;
    ticker.StartRoutine(ticker.Tick());
    services.CreateChild("Grandchild").KeepAcrossLoads();  // keeps its whole hierarchy

    SceneManager::LoadScene(1);
    harness.RunFrames(3);
    EXPECT_EQ(harness.Find("Services"), &services);
    EXPECT_NE(harness.Find("Child"), nullptr);
    EXPECT_EQ(&services.scene(), &harness.GetEngine().KeptScene());
    EXPECT_TRUE(recorder.isActiveAndEnabled());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Services.OnDestroy"), 0);
    EXPECT_EQ(ticks, 4);
}

}  // namespace
