// The rating popup in the window: it comes up over the play screen after the countdown of a
// tuned win, its stars light up under real clicks, and Escape closes it into the win screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/RatingPrompts.h"
#include "config/ValueRemoteConfig.h"
#include "flow/GameStateManager.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayRatingTest : public PlayScreenFixture {
protected:
    void TearDown() override {
        ValueRemoteConfig::ResetToInitial();
        PlayScreenFixture::TearDown();
    }
    RatingPrompts& Prompts() { return *rig->GetEngine().LiveComponents<RatingPrompts>().front(); }
};

TEST_F(PlayRatingTest, ThePopupComesUpAfterATunedWinAndEscapeLeadsToTheWinScreen) {
    ValueRemoteConfig::levelStartRate = playerData->Data().MaxLevelReached() + 1;
    Draw({{{0, 3}}, {{0, 1}}, {}});
    ClickTube(1);
    ClickTube(0);
    ASSERT_TRUE(Settle());
    GameStateManager& states = *screen->Game().gameStateManager;
    for (int i = 0; i < 60 && states.CurrentState() != GameState::Over; ++i) rig->RunFrames(1);
    ASSERT_EQ(states.CurrentState(), GameState::Over);
    Run(125);
    ASSERT_TRUE(Prompts().PopupShown());
    EXPECT_FALSE(screen->WinScreenOpen());

    // Four stars lit by a click on the fourth; the fifth stays unlit.
    ClickControl(*Prompts().Screen().stars[3]);
    Run(1, folder / "rating-popup.png");
    const PopupRate& popup = *Prompts().Rate().popupRate;
    EXPECT_EQ(popup.numStarRate, 3);
    const auto pixelOf = [&](int star) {
        // Off the star glyph, on the round backing.
        const Vector2 at = PopupRateScreen::Centre(*Prompts().Screen().stars[star]);
        return rig->Pixel(static_cast<int>(at.x), static_cast<int>(at.y + 52 * 0.5f));
    };
    const SDL_Color lit = pixelOf(3);
    const SDL_Color unlit = pixelOf(4);
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.b, 100) << "gold";
    EXPECT_GT(unlit.b, 150) << "the pale unlit star over the white card";
    EXPECT_TRUE(std::filesystem::exists(folder / "rating-popup.png"));

    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_FALSE(Prompts().PopupShown());
    EXPECT_TRUE(screen->WinScreenOpen());
}

}  // namespace
}  // namespace testsupport
