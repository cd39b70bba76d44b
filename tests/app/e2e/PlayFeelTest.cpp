// The feel of the play screen in its window: the fade cover over a tube lifted during the fade,
// and the reduce-motion toggle, off by default and kept in the preference store.
#include <gtest/gtest.h>

#include "app/ScreenCover.h"
#include "engine/Feel.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIToggle.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayFeelTest : public PlayScreenFixture {
protected:
    void TearDown() override {
        PlayScreenFixture::TearDown();
        Feel::SetReduceMotion(false);
    }
};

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

TEST_F(PlayFeelTest, ReduceMotionIsOffByDefaultKeptInTheStoreAndReadByTheNextScene) {
    prefs = std::make_unique<PlayerPrefs>(folder);
    Open(prefs.get());
    EXPECT_FALSE(Feel::ReduceMotion());
    ClickControl(*screen->Canvas()->FindChild("TopBar")->FindChild("SettingsButton"));
    ASSERT_TRUE(screen->SettingsOpen());
    ASSERT_NE(screen->MotionToggle(), nullptr);
    EXPECT_FALSE(screen->MotionToggle()->isOn());

    ClickControl(screen->MotionToggle()->gameObject());
    EXPECT_TRUE(Feel::ReduceMotion());
    EXPECT_EQ(PlayerPrefs(folder).GetInt(Feel::ReduceMotionKey, -5), 1) << "on disk at once";

    Feel::SetReduceMotion(false);
    Open(prefs.get());
    EXPECT_TRUE(Feel::ReduceMotion()) << "the next scene reads what the last one kept";
    ClickControl(*screen->Canvas()->FindChild("TopBar")->FindChild("SettingsButton"));
    EXPECT_TRUE(screen->MotionToggle()->isOn());
}

}  // namespace
}  // namespace testsupport
