// The components the gameplay scene holds beside the puzzle, acting in the real scene: the phase
// events, the pour haptics, the camera (fit, clear colour, shake behind the root's vibrator), the
// background and the testers' level setter.
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <optional>
#include <vector>

#include "cosmetics/BackgroundDisplayer.h"
#include "cosmetics/CameraColorChanger.h"
#include "cosmetics/ThemeManager.h"
#include "engine/CameraView.h"
#include "engine/QuadRenderer.h"
#include "engine/Screen.h"
#include "flow/GameStateEvents.h"
#include "flow/GameStateSwitcher.h"
#include "flow/TestLevelSetter.h"
#include "playfield/camera/MainCameraShake.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/MainCameraVibrator.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"
#include "playfield/feedback/WaterHaptic.h"
#include "playfield/layout/ScreenInfo.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

constexpr int Green = 3, Red = 5;

class PlaySceneComponentsTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildScene();  // vibration starts on in every new scene
    }
    CameraView& Camera() { return harness->GetEngine().Camera(); }
    // The pulses the device was asked for so far.
    std::size_t Pulses() const {
        const auto& all = harness->Platform().Vibrations();
        return static_cast<std::size_t>(std::count(
            all.begin(), all.end(), std::optional<int>(NiceVibrationTriggerer::PulseMilliseconds)));
    }
    // One pour from the second tube into the first wins this level.
    void WinOnePourLevel() {
        Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 60));
    }
};

TEST_F(PlaySceneComponentsTest, ThePhaseEventsRelayEveryChangeOfTheGame) {
    ASSERT_NE(game.gameStateEvents, nullptr);
    ASSERT_NE(game.gameStateSwitcher, nullptr);
    std::vector<std::string> heard;
    const auto listen = [&heard](Orin::Core::SceneEvent& event, const char* name) {
        return event.AddListener([&heard, name] { heard.push_back(name); });
    };
    GameStateEvents& events = *game.gameStateEvents;
    std::vector<Orin::Core::Subscription> subscriptions;
    subscriptions.push_back(listen(events.onPrepare, "prepare"));
    subscriptions.push_back(listen(events.onBeat, "beat"));
    subscriptions.push_back(listen(events.onOver, "over"));
    subscriptions.push_back(listen(events.onWon, "won"));
    subscriptions.push_back(listen(events.onLost, "lost"));
    WinOnePourLevel();
    EXPECT_EQ(heard, (std::vector<std::string>{"beat", "over", "won"}));
    heard.clear();
    game.gameStateSwitcher->SwitchToBeat();
    EXPECT_EQ(State(), GameState::Beat) << "the switcher drives the scene's own phase machine";
    EXPECT_EQ(heard, std::vector<std::string>{"beat"});
}

TEST_F(PlaySceneComponentsTest, PoursPulseTheDeviceAtMostOncePerIntervalAndClearTheFlag) {
    ASSERT_NE(game.waterHaptic, nullptr);
    ASSERT_EQ(game.waterHaptic->niceVibrationTriggerer, game.niceVibrationTriggerer);
    Draw(MakeLevel({{{Green, 2}}, {{Green, 2}}, {{Red, 2}}, {}}));
    ASSERT_EQ(Pulses(), 0u);
    // Two units flow for 0.4 s at the default rate: a pulse at the first frame, then every 0.2 s.
    Tap(1);
    Tap(0);
    std::size_t flowingFrames = 0;
    while (!AllIdle() || flowingFrames == 0) {
        harness->RunFrames(1);
        if (TubeMovement::IsTransfering()) ++flowingFrames;
        EXPECT_FALSE(WaterHaptic::WaterTransferredThisFrame()) << "cleared within its frame";
        ASSERT_LT(flowingFrames, 600u);
    }
    const std::size_t firstPour = Pulses();
    EXPECT_GE(firstPour, 2u);
    EXPECT_LE(firstPour, 3u);
    DeviceVibration::SetIsEnable(false);
    Pour(2, 3);
    EXPECT_EQ(Pulses(), firstPour) << "with vibration off a pour pulses never";
}

TEST_F(PlaySceneComponentsTest, TheCameraIsFittedToTheTubesBeforeTheScreenIsMeasured) {
    ASSERT_TRUE(game.screenInfo->IsCalculated());
    const float measured = game.screenInfo->WorldHalfHeight();
    EXPECT_FLOAT_EQ(measured, Camera().orthographicSize)
        << "measured after the fit, from the camera that is shown";
    // Every glass of a full three-row level stands inside the view, headless too.
    LevelEntry level;
    for (int i = 0; i < 15; ++i) level.tubes.push_back(TubeData{});
    Draw(level);
    harness->RunFrames(1);
    const float halfHeight = Camera().orthographicSize;
    const float halfWidth =
        halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    for (std::size_t i = 0; i < TubeCount(); ++i) {
        const Vector3 at = TubeAt(i).gameObject().position();
        EXPECT_GE(at.x - 0.5f, Camera().position.x - halfWidth) << i;
        EXPECT_LE(at.x + 0.5f, Camera().position.x + halfWidth) << i;
        EXPECT_GE(at.y, Camera().position.y - halfHeight) << i;
        EXPECT_LE(at.y + TubeView::MaxWorldGlassHeight(), Camera().position.y + halfHeight) << i;
    }
    EXPECT_NE(Camera().orthographicSize, measured) << "three rows need a larger view";
    EXPECT_EQ(game.screenInfo->WorldHalfHeight(), measured) << "the screen is measured once";
}

// The fit follows the tubes at rest, so a resize in the middle of a pour, with a glass high in
// the air, gives the fit a still playfield of that size gives, in the very next frame.
TEST_F(PlaySceneComponentsTest, AResizeMidPourRefitsInTheNextFrameAsForTubesAtRest) {
    Draw(MakeLevel(
        {{{Green, 1}}, {{Red, 1}}, {{Green, 1}}, {{Red, 1}}, {{Green, 2}}, {{Red, 2}}, {}, {}}));
    const auto view = [this] {
        return std::tuple{Camera().orthographicSize, Camera().position.x, Camera().position.y};
    };
    harness->Platform().SetScreenSize(1080, 1920);
    harness->RunFrames(1);
    const auto before = view();
    Tap(0);
    Tap(6);  // the lower row's first tube pours into the upper row
    ASSERT_TRUE(harness->RunUntil(
        [this] {
            return TubeAt(0).tubeMovement->State() == TubeMovementState::Giving &&
                   TubeAt(0).gameObject().localPosition().y >
                       TubeAt(0).tubeMovement->initialY() + 1;
        },
        120));
    harness->Platform().SetScreenSize(720, 1560);
    harness->RunFrames(1);
    const auto midPour = view();
    EXPECT_NE(midPour, before) << "a new shape, a new fit";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view(), midPour) << "nothing left to fit once the pour is over";
    // The same window reached with every tube at rest fits the same.
    harness->Platform().SetScreenSize(1080, 1920);
    harness->RunFrames(1);
    harness->Platform().SetScreenSize(720, 1560);
    harness->RunFrames(1);
    EXPECT_EQ(view(), midPour);
}

TEST_F(PlaySceneComponentsTest, TheCameraTakesANewClearColourForEachNewGameOnly) {
    ASSERT_NE(game.cameraColorChanger, nullptr);
    CameraColorChanger& changer = *game.cameraColorChanger;
    ASSERT_GE(changer.LastColorId(), 0);
    const Color first = Camera().backgroundColor;
    EXPECT_EQ(first, changer.colors[static_cast<std::size_t>(changer.LastColorId())]);
    Tap(0);  // into Beat: no game has ended yet
    EXPECT_EQ(Camera().backgroundColor, first);
    WinOnePourLevel();
    game.gameStateManager->SwitchToBeat();
    EXPECT_NE(Camera().backgroundColor, first) << "a won game brings a new colour";
}

TEST_F(PlaySceneComponentsTest, TheRootsCameraVibratorShakesTheCameraAndPutsItBack) {
    ASSERT_NE(game.mainCameraVibrator, nullptr);
    ASSERT_EQ(entry->mainCameraVibrator, game.mainCameraVibrator);
    const Vector2 rest = Camera().position;
    entry->mainCameraVibrator->Vibrate();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        harness->RunFrames(1);
        moved = moved || !(Camera().position == rest);
    }
    EXPECT_TRUE(moved);
    ASSERT_TRUE(harness->RunUntil([this] { return !game.mainCameraShake->IsShaking(); }, 120));
    EXPECT_EQ(Camera().position, rest);
}

TEST_F(PlaySceneComponentsTest, TheBackgroundNamesTheChosenThemesPicture) {
    ASSERT_NE(game.backgroundDisplayer, nullptr);
    const QuadRenderer& picture = *game.backgroundDisplayer->backgroundImage;
    EXPECT_EQ(picture.sprite, game.themeManager->GetCurrentTheme().sprite);
    EXPECT_FALSE(picture.isActiveAndEnabled()) << "the holder itself draws nothing";
    playerData->Data().UnlockTheme(3);
    playerData->Data().ChangeTheme(3);
    EXPECT_EQ(picture.sprite, game.themeManager->GetTheme(3).sprite);
}

TEST_F(PlaySceneComponentsTest, TheTestersLevelIsDealtAtTheNextSpawn) {
    for (int i = 0; i < 6; ++i) playerData->Data().LevelUp();  // a player who reached level 6
    ASSERT_NE(game.testLevelSetter, nullptr);
    TestLevelSetter& setter = *game.testLevelSetter;
    setter.inputField = " 2 ";
    setter.SetLevel();
    EXPECT_EQ(playerData->Data().Level(), 2);
    game.levelSpawner->SpawnLevelEntry();
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, 2);
}

}  // namespace
