// Pour haptics: a pulse at the first flowing frame, then at most one per interval of game time,
// none while vibration is off, and the shared flag cleared in every frame it was set.
#include <gtest/gtest.h>

#include <vector>

#include "SoundTestSupport.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessPlatform.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"
#include "playfield/feedback/WaterHaptic.h"

namespace {

// Stands in for the pour: sets the flag in its Update while liquid is to flow.
class Pour : public Component {
public:
    int framesLeft = 0;

protected:
    void Update() override {
        if (framesLeft > 0) {
            --framesLeft;
            WaterHaptic::SetWaterTransferredThisFrame(true);
        }
    }
};

class WaterHapticTest : public soundtest::SettingsFixture {
protected:
    WaterHapticTest() {
        harness.Build([this](Scene& scene) {
            GameObject& object = scene.Create("Haptics");
            pour = &object.Add<Pour>();
            haptic = &object.Add<WaterHaptic>();
            haptic->niceVibrationTriggerer = &object.Add<NiceVibrationTriggerer>();
        });
        harness.RunFrames(30);  // game time well past the start
    }

    // Runs frames and answers the game times at which a pulse came.
    std::vector<double> PulseTimes(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto before = harness.Platform().Vibrations().size();
            harness.RunFrames(1);
            EXPECT_FALSE(WaterHaptic::WaterTransferredThisFrame()) << "cleared in frame " << i;
            if (harness.Platform().Vibrations().size() > before) times.push_back(Time::time());
        }
        return times;
    }

    HeadlessHarness harness;
    Pour* pour = nullptr;
    WaterHaptic* haptic = nullptr;
};

TEST_F(WaterHapticTest, ALongPourPulsesAtItsFirstFrameThenAboutEveryInterval) {
    for (const float interval : {0.2f, 0.05f}) {
        haptic->interval = interval;
        harness.RunFrames(30);
        const double start = Time::time();
        pour->framesLeft = 60;
        const std::vector<double> times = PulseTimes(70);
        ASSERT_GE(times.size(), 2u) << interval;
        EXPECT_NEAR(times.front(), start + HeadlessPlatform::kFrameSeconds, 1e-6) << interval;
        for (std::size_t i = 1; i < times.size(); ++i) {
            const double gap = times[i] - times[i - 1];
            EXPECT_GE(gap, interval - 1e-5) << interval << " pulse " << i;
            EXPECT_LE(gap, interval + HeadlessPlatform::kFrameSeconds + 1e-5)
                << interval << " pulse " << i;
        }
        EXPECT_LE(times.back(), start + 60 * HeadlessPlatform::kFrameSeconds + 1e-6)
            << "nothing after the pour";
        for (const auto& pulse : harness.Platform().Vibrations()) EXPECT_EQ(pulse, 50);
    }
}

TEST_F(WaterHapticTest, ShortPoursCloseTogetherShareTheInterval) {
    pour->framesLeft = 1;
    EXPECT_EQ(PulseTimes(3).size(), 1u);
    pour->framesLeft = 1;  // a new pour 0.05 s after the last pulse
    EXPECT_EQ(PulseTimes(3).size(), 0u);
    harness.RunFrames(12);
    pour->framesLeft = 1;
    EXPECT_EQ(PulseTimes(3).size(), 1u);
}

TEST_F(WaterHapticTest, WithVibrationOffAPourPulsesNeverButStillClearsTheFlag) {
    DeviceVibration::SetIsEnable(false);
    pour->framesLeft = 40;
    EXPECT_TRUE(PulseTimes(45).empty());
    EXPECT_TRUE(harness.Platform().Vibrations().empty());
}

TEST_F(WaterHapticTest, NoFlowNoPulse) {
    EXPECT_TRUE(PulseTimes(30).empty());
}

}  // namespace
