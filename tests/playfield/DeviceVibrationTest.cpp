// Vibrations under the vibration setting: the standard one, the 50 ms pop, and the camera hook
// with the camera shake bound to it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/camera/MainCameraShake.h"
#include "playfield/feedback/MainCameraVibrator.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"

namespace {

class DeviceVibrationTest : public soundtest::SettingsFixture {
protected:
    DeviceVibrationTest() {
        harness.Build([this](Scene& scene) {
            GameObject& object = scene.Create("Haptics");
            triggerer = &object.Add<NiceVibrationTriggerer>();
        });
    }
    // The platform's running log, one entry per vibration, returned by reference so that a later
    // read sees new entries.
    const std::vector<std::optional<int>>& Vibrations() { return harness.Platform().Vibrations(); }

    HeadlessHarness harness;
    NiceVibrationTriggerer* triggerer = nullptr;
};

TEST_F(DeviceVibrationTest, EachKindVibratesOnlyWhileTheSettingIsOnAtTheMomentOfTheCall) {
    struct Kind {
        const char* name;
        std::function<void()> call;
        std::optional<int> expected;  // no duration: the device's standard vibration
    };
    const std::vector<Kind> kinds = {
        {"standard", [] { DeviceVibration::TryVibrate(); }, std::nullopt},
        {"pop", [this] { triggerer->Haptic(); }, 50},
    };
    for (const Kind& kind : kinds) {
        // The log is not cleared between kinds, so each kind is checked relative to its starting
        // length: the pop starts at 2 entries and must end at 4.
        const auto before = Vibrations().size();
        DeviceVibration::SetIsEnable(true);
        kind.call();
        DeviceVibration::SetIsEnable(false);
        // These two calls must be dropped, not kept for later. If they were replayed once the
        // setting is on again, the log would grow by more than the two calls made while it was on.
        kind.call();
        kind.call();
        DeviceVibration::SetIsEnable(true);
        kind.call();
        ASSERT_EQ(Vibrations().size(), before + 2) << kind.name;
        EXPECT_EQ(Vibrations()[before], kind.expected) << kind.name;
        EXPECT_EQ(Vibrations()[before + 1], kind.expected) << kind.name;
    }
}

TEST_F(DeviceVibrationTest, ASettingStoredOffOnAnEarlierRunKeepsEveryVibrationAway) {
    prefs.SetInt(DeviceVibration::Key, 0);
    // The stored value has to be in place before this, and nothing here calls SetIsEnable, so the
    // preference alone keeps the log empty.
    NewScene();  // as a new launch reads it
    DeviceVibration::TryVibrate();
    triggerer->Haptic();
    EXPECT_TRUE(Vibrations().empty());
}

class MainCameraVibratorTest : public ::testing::Test {
protected:
    MainCameraVibratorTest() {
        // Away from the origin, so that a shake which ended at zero instead of the starting
        // position would fail the tests.
        harness.GetEngine().Camera().position = {0.5f, -1};
        harness.Build([this](Scene& scene) {
            GameObject& object = scene.Create("MainCamera");
            vibrator = &object.Add<MainCameraVibrator>();
            shake = &object.Add<MainCameraShake>();
            vibrator->vibrateDelegate.Bind([this] { shake->Shake(); });
        });
        harness.RunFrames(1);
    }
    Vector2 CameraAt() { return harness.GetEngine().Camera().position; }

    HeadlessHarness harness;
    MainCameraVibrator* vibrator = nullptr;
    MainCameraShake* shake = nullptr;
};

TEST_F(MainCameraVibratorTest, VibrateRunsWhatTheSceneBoundToIt) {
    int calls = 0;
    vibrator->vibrateDelegate.Bind([&] { ++calls; });
    vibrator->Vibrate();
    vibrator->Vibrate();
    EXPECT_EQ(calls, 2);
}

TEST_F(MainCameraVibratorTest, TheBoundShakeMovesTheCameraWithinItsStrengthAndPutsItBack) {
    shake->duration = 0.25f;
    vibrator->Vibrate();
    bool moved = false;
    // Ends early once the shake stops. The bounds would also hold for a camera that stood still,
    // which is why movement is recorded separately and checked after the loop.
    for (int frame = 0; frame < 14 && shake->IsShaking(); ++frame) {
        harness.RunFrames(1);
        const Vector2 at = CameraAt();
        moved = moved || at.x != 0.5f || at.y != -1;
        EXPECT_LE(std::fabs(at.x - 0.5f), shake->strength.x + 1e-5f) << frame;
        EXPECT_LE(std::fabs(at.y + 1), shake->strength.y + 1e-5f) << frame;
    }
    harness.RunFrames(2);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(CameraAt(), (Vector2{0.5f, -1}));
    // The shake displaces the engine's camera; the object carrying the component must stay where
    // it was.
    EXPECT_EQ(shake->gameObject().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(MainCameraVibratorTest, AShakeDuringAShakeStillEndsWhereTheCameraStood) {
    vibrator->Vibrate();
    harness.RunFrames(3);
    // Starts three frames into the first shake, when the camera may be displaced. Taking that
    // position as the resting place would leave the camera off its mark at the end, so the
    // original one must survive the restart.
    vibrator->Vibrate();
    harness.RunUntil([&] { return !shake->IsShaking(); }, 60);
    harness.RunFrames(1);
    EXPECT_EQ(CameraAt(), (Vector2{0.5f, -1}));
}

}  // namespace
