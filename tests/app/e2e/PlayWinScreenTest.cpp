// The win screen end to end: a level won by mouse shows the screen after its countdown, and a
// click on NEXT (or the Enter key) deals the next level with the reward in the coin display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/screens/WinScreen.h"
#include "engine/UIText.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayWinScreenTest : public PlayScreenFixture {
protected:
    WinScreen& Win() const { return *rig->GetEngine().LiveComponents<WinScreen>().front(); }
    GameState State() const { return screen->Game().gameStateManager->CurrentState(); }
    std::string CoinText() const {
        return screen->Canvas()
            ->FindChild("TopBar")
            ->FindChild("Coins")
            ->FindChild("Text")
            ->Get<UIText>()
            ->text;
    }
    // Wins a one-pour level by mouse and waits for the win screen's next button.
    void WinByMouse() {
        WinAOnePourLevel();
        rig->RunFrames(1);
    }
};

TEST_F(PlayWinScreenTest, AWonLevelShowsTheScreenAndNextDealsTheNextLevelWithTheReward) {
    ASSERT_EQ(CoinText(), "0");
    WinByMouse();
    EXPECT_EQ(State(), GameState::Over);
    // A plain part of the card, left of the buttons: the card's warm cream is drawn there.
    const GameObject& card = *Win().Panel()->FindChild("Card");
    const float scale = std::fabs(card.lossyScale().x);
    const Vector3 at = card.position();
    const SDL_Color drawn =
        rig->Pixel(static_cast<int>(at.x - 420 * scale), static_cast<int>(at.y + 300 * scale));
    EXPECT_GT(drawn.r, 200) << Describe(drawn);
    EXPECT_GT(drawn.g, 170) << Describe(drawn);
    EXPECT_LT(drawn.b, drawn.r) << Describe(drawn);

    const int next = playerData->Data().Level();
    ClickControl(*Win().NextButton());
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_FALSE(Win().Shown());
    EXPECT_EQ(screen->Game().levelSpawner->CurrentLevelEntry()->levelId, next);
    // The reward counts up into the coin display, then rests on the balance.
    rig->RunFrames(2);
    const int counting = std::stoi(CoinText());
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 100);
    rig->RunFrames(60);
    EXPECT_EQ(CoinText(), "100");
}

TEST_F(PlayWinScreenTest, EnterTakesTheNextButtonOnlyOnceItShows) {
    Draw({{{0, 3}}, {{0, 1}}, {{1, 4}}});
    ClickTube(1);
    ClickTube(0);
    ASSERT_TRUE(Settle());
    for (int i = 0; i < 300 && !Win().Shown(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(Win().Shown());
    PushKey(SDLK_RETURN);
    Run(2);
    EXPECT_EQ(State(), GameState::Over) << "the next button is not out yet";
    for (int i = 0; i < 120 && !Win().NextButton()->activeSelf(); ++i) rig->RunFrames(1);
    PushKey(SDLK_RETURN);
    Run(2);
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_EQ(playerData->Data().Coins(), 100);
}

}  // namespace
}  // namespace testsupport
