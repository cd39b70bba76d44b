// The play screen on a high-density screen: a window of 540 x 960 points drawn on twice as many
// pixels each way. Mouse positions come in points, the game lays out and draws in pixels; a
// press must reach the tube under it either way.
#include <gtest/gtest.h>

#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayHighDensityTest : public PlayScreenFixture {
protected:
    PlayHighDensityTest() { pixelsPerPoint = 2; }

    // A player's click on a tube: the window reports it in points, half the pixels each way.
    void ClickInPoints(std::size_t tube) {
        const Vector2 pixel = rig->Camera().WorldToScreen(*screen->TubeTapPoint(tube), 1080, 1920);
        rig->PushClick(static_cast<int>(pixel.x / 2), static_cast<int>(pixel.y / 2));
        rig->RunFrames(2);
    }
    // A lifted tube takes a tap to put it down only once it is all the way up.
    void WaitUntilUp(std::size_t tube) {
        for (int i = 0; i < 600; ++i) {
            if (TubeAt(tube).tubeMovement->State() == TubeMovementState::Active) return;
            rig->RunFrames(1);
        }
        FAIL() << "tube " << tube << " never came all the way up";
    }
    void ExpectOnlyLifted(std::size_t lifted) const {
        for (std::size_t i = 0; i < TubeCount(); ++i) {
            const bool up = TubeAt(i).tubeMovement->State() != TubeMovementState::Idle;
            EXPECT_EQ(up, i == lifted) << "tube " << i;
        }
    }
};

TEST_F(PlayHighDensityTest, TheGameSeesTheDrawableAndTheWindowKeepsItsPoints) {
    EXPECT_EQ(rig->Platform().ScreenWidth(), 1080);
    EXPECT_EQ(rig->Platform().ScreenHeight(), 1920);
    EXPECT_EQ(rig->Platform().WindowSize().x, 540);
    EXPECT_EQ(rig->Platform().WindowSize().y, 960);
}

TEST_F(PlayHighDensityTest, AMouseClickInPointsLiftsTheTubeUnderIt) {
    Draw({{{0, 4}}, {{1, 4}}, {{2, 2}}, {{3, 1}}, {{4, 3}}, {{5, 2}}});
    for (std::size_t i = 0; i < TubeCount(); ++i) {
        SCOPED_TRACE("tube " + std::to_string(i));
        ClickInPoints(i);
        ExpectOnlyLifted(i);
        WaitUntilUp(i);
        ClickInPoints(i);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(PlayHighDensityTest, TheBotsPressesLandOnTheTubeItMeans) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {{2, 4}}, {}});
    ClickTube(2);
    ExpectOnlyLifted(2);
    WaitUntilUp(2);
    ClickTube(2);
    ASSERT_TRUE(Settle());
    ClickTube(0);
    ClickTube(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{0, 2}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 4}}));
    // And the pixels show it at the drawable's size: the receiver full of the giver's colour.
    EXPECT_TRUE(CloseColour(rig->PixelAt(LiquidPoint(TubeAt(1), 3)), Colour(1), 12));
}

}  // namespace
}  // namespace testsupport
