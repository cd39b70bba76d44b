// The feel of the play screen in its window: the fade cover over a tube lifted during the fade.
#include <gtest/gtest.h>

#include "app/ScreenCover.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayFeelTest : public PlayScreenFixture {};

TEST_F(PlayFeelTest, TheFadeCoverHidesATubeLiftedDuringTheFade) {
    Draw({{{0, 4}}, {{1, 4}}, {}});
    const GameObject* fade = rig->GetEngine().Find("FadeSceneGamePlay");
    ASSERT_NE(fade, nullptr);
    const ScreenCover& cover = *fade->Get<ScreenCover>();
    ClickTube(0);
    Tube& lifted = TubeAt(0);
    for (int i = 0; i < 200 && lifted.tubeMovement->State() != TubeMovementState::Active; ++i)
        rig->RunFrames(1);
    ASSERT_EQ(lifted.tubeMovement->State(), TubeMovementState::Active);
    ASSERT_FLOAT_EQ(cover.color.a, 1) << "still in the opaque hold";
    const SDL_Color black = ToSdl(cover.color);
    for (std::size_t i : {0u, 1u}) {
        const SDL_Color seen = rig->PixelAt(LiquidPoint(TubeAt(i), 2));
        EXPECT_TRUE(CloseColour(seen, black, 4)) << "tube " << i << ": " << Describe(seen);
    }
}

}  // namespace
}  // namespace testsupport
