/*
 * Runs the engine through a headless harness and checks what reaches the platform underneath. A
 * component placed in the active scene makes device requests in Start and adds items to a DrawList
 * in OnDraw; once frames have run, the tests read the recorded requests and the last draw list
 * back from the platform. Rendering is off until SetDraws(true), so tests about pictures turn it
 * on before the frames they count.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/DrawList.h"
#include "engine/Handheld.h"
#include "engine/Screen.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Asks the device for everything at start and draws two items out of order each frame.
class DeviceUser : public Component {
protected:
    void Start() override {
        Application::SetTargetFrameRate(60);
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        // The address is built from the identifier as it stands when Start runs, so a test that
        // checks it must call SetIdentifier before the first frame.
        Application::OpenURL("market://details?id=" + Application::identifier());
        Handheld::Vibrate();
        Handheld::Vibrate(50);
    }
    void OnDraw(DrawList& list) override {
        // Both texts share order 5 and the quad with order -2 is added between them, so sorting
        // has to move the quad first and still keep the texts in the order they were added.
        list.AddText({"front", {0, 0}, 1, {}, TextAlign::Center}, 5);
        list.AddQuad({{}, -1, {}}, -2);
        list.AddText({"also front", {0, 0}, 1, {}, TextAlign::Center}, 5);
    }
};

class HeadlessHarnessTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
};

TEST_F(HeadlessHarnessTest, RecordsWhatTheGameAsksOfTheDevice) {
    harness.Platform().SetIdentifier("com.example.sort");
    harness.ActiveScene().Create("User").Add<DeviceUser>();
    harness.RunFrames(1);
    const HeadlessPlatform& platform = harness.Platform();
    EXPECT_EQ(platform.TargetFrameRates(), std::vector<int>{60});
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(platform.SleepTimeouts(), std::vector<int>{SleepTimeout::NeverSleep});
    EXPECT_EQ(platform.OpenedUrls(),
              std::vector<std::string>{"market://details?id=com.example.sort"});
    // The call without a duration is recorded as nullopt, the other as 50, in the order they were
    // made.
    EXPECT_EQ(platform.Vibrations(), (std::vector<std::optional<int>>{std::nullopt, 50}));
    EXPECT_EQ(Application::version(), WS_VERSION);
}

TEST_F(HeadlessHarnessTest, DrawsOnlyWhenToldTo) {
    harness.ActiveScene().Create("User").Add<DeviceUser>();
    harness.RunFrames(2);
    EXPECT_FALSE(harness.Platform().Draws());
    EXPECT_EQ(harness.Platform().FramesRendered(), 0);
    EXPECT_EQ(harness.Platform().LastDrawList().Size(), 0u);
    harness.Platform().SetDraws(true);
    harness.RunFrames(1);
    EXPECT_EQ(harness.Platform().FramesRendered(), 1);
    EXPECT_EQ(harness.Platform().LastDrawList().Size(), 3u);
}

TEST_F(HeadlessHarnessTest, DrawListReachesTheRendererInSortingOrder) {
    harness.Platform().SetDraws(true);
    harness.ActiveScene().Create("User").Add<DeviceUser>();
    harness.RunFrames(2);
    EXPECT_EQ(harness.Platform().FramesRendered(), 1);  // the second frame's picture is the same
    const auto sorted = harness.Platform().LastDrawList().Sorted();
    ASSERT_EQ(sorted.size(), 3u);  // the list is rebuilt each frame, not appended to
    EXPECT_EQ(sorted[0]->sortingOrder, -2);
    EXPECT_EQ(std::get<DrawText>(sorted[1]->content).text, "front");
    EXPECT_EQ(std::get<DrawText>(sorted[2]->content).text, "also front");
}

TEST_F(HeadlessHarnessTest, FramesAreFixedAndRealTimeCanRunAhead) {
    harness.RunFrames(60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    // Real time jumps by 30 seconds while game time does not: 60 frames before, one after and one
    // more for the trip itself give 62/60.
    harness.SendToBackground(30);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);  // no catch-up frame
    EXPECT_NEAR(Time::time(), 62.0 / 60, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 30 + 62.0 / 60, 1e-6);
    EXPECT_TRUE(harness.GetEngine().Focused());
    EXPECT_FALSE(harness.GetEngine().Paused());
}

TEST_F(HeadlessHarnessTest, RunUntilStopsAtTheConditionOrAtTheCap) {
    EXPECT_TRUE(harness.RunUntil([] { return Time::frameCount() == 5; }, 100));
    EXPECT_EQ(harness.FramesRun(), 5);
    // The condition never holds, so the cap of 7 ends the run; FramesRun adds up across calls, 5 +
    // 7 = 12.
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 7));
    EXPECT_EQ(harness.FramesRun(), 12);
}

TEST(HeadlessPlatformTest, RejectsAnEmptyScreenAndASecondEngine) {
    HeadlessPlatform platform;
    EXPECT_THROW(platform.SetScreenSize(0, 10), std::invalid_argument);
    // This engine must still be alive when the second is constructed, and the failed construction
    // must leave Current pointing at it.
    Engine engine(platform);
    EXPECT_THROW(Engine second(platform), std::logic_error);
    EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace
