// The play screen end to end: a pour by mouse seen in the model and in the pixels, the completed
// look, the window's shape, the settings panel's sound toggle, and the win card that the phase's
// won event opens.
#include <gtest/gtest.h>

#include "PlayScreenSupport.h"
#include "engine/AudioSource.h"
#include "engine/Time.h"
#include "engine/UIToggle.h"
#include "flow/GameStateEvents.h"
#include "flow/GameStateManager.h"

namespace playscreen {
namespace {

class PlayScreenTest : public PlayScreenFixture {
protected:
    // One pour of the second tube into the first wins this level; answers the game time of the
    // win.
    double WinOnePourLevel() {
        Draw({{{1, 3}}, {{1, 1}}, {{2, 4}}});
        ClickTube(1);
        ClickTube(0);
        const GameStateManager& states = *screen->Game().gameStateManager;
        for (int i = 0; i < 5000 && states.CurrentState() != GameState::Over; ++i)
            rig->RunFrames(1);
        EXPECT_EQ(states.CurrentState(), GameState::Over);
        return Time::time();
    }
    // Frames until the card opens or the game time passes; answers whether it opened.
    bool WaitForTheCard(double until) {
        for (int i = 0; i < 20000 && Time::time() < until; ++i) {
            if (screen->WinCardOpen()) return true;
            rig->RunFrames(1);
        }
        return screen->WinCardOpen();
    }
};

TEST_F(PlayScreenTest, APourByMouseMovesTheLayerAndShowsItInTheReceiver) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {{2, 4}}, {}});
    const SDL_Color giver = Colour(1);
    rig->RunFrames(1);
    const SDL_Color before = rig->PixelAt(LiquidPoint(TubeAt(1), 3));
    ASSERT_FALSE(CloseColour(before, giver, 12))
        << "the upper half starts empty: " << Describe(before);

    ClickTube(0);
    ClickTube(1);
    ASSERT_TRUE(Settle());
    rig->RunFrames(2);

    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{0, 2}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 4}}));
    const SDL_Color after = rig->PixelAt(LiquidPoint(TubeAt(1), 3));
    EXPECT_TRUE(CloseColour(after, giver, 12)) << Describe(after) << " vs " << Describe(giver);
    // The giver's emptied upper half no longer shows the colour it gave.
    EXPECT_FALSE(CloseColour(rig->PixelAt(LiquidPoint(TubeAt(0), 3)), giver, 12));
}

TEST_F(PlayScreenTest, OnlyACompletedTubeShowsTheFullGlass) {
    Draw({{{1, 2}}, {{1, 2}}, {{2, 3}}, {}});
    const SDL_Color glow = ToSdl(SkinArt::Shared().fullGlow);
    for (std::size_t i = 0; i < TubeCount(); ++i)
        EXPECT_FALSE(CloseColour(rig->PixelAt(WallPoint(TubeAt(i))), glow, 20)) << "tube " << i;

    ClickTube(0);
    ClickTube(1);
    ASSERT_TRUE(Settle());
    rig->RunFrames(2);

    ASSERT_TRUE(TubeAt(1).tubeMovement->IsCompleted());
    EXPECT_TRUE(CloseColour(rig->PixelAt(WallPoint(TubeAt(1))), glow, 20))
        << Describe(rig->PixelAt(WallPoint(TubeAt(1))));
    for (std::size_t i : {0u, 2u, 3u})
        EXPECT_FALSE(CloseColour(rig->PixelAt(WallPoint(TubeAt(i))), glow, 20)) << "tube " << i;
}

TEST_F(PlayScreenTest, EveryTubeStaysInsideTheWindowWhenItChangesShape) {
    Draw({{{0, 4}},
          {{1, 4}},
          {{2, 4}},
          {{3, 4}},
          {{4, 4}},
          {{5, 4}},
          {{6, 4}},
          {{7, 4}},
          {{8, 4}},
          {{9, 4}},
          {{10, 4}},
          {{11, 4}},
          {},
          {}});
    const std::pair<int, int> sizes[] = {{540, 960}, {960, 540}, {400, 960}, {768, 1024}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(rig->Platform().Window(), w, h);
        rig->RunFrames(3);
        const int width = rig->Platform().ScreenWidth();
        const int height = rig->Platform().ScreenHeight();
        ASSERT_EQ(width, w);
        for (std::size_t i = 0; i < TubeCount(); ++i) {
            for (Vector2 p : TubeAt(i).gameObject().Get<TubeRenderer>()->WorldOutline()) {
                const Vector2 s = rig->Camera().WorldToScreen(p, width, height);
                EXPECT_TRUE(s.x >= 0 && s.x <= static_cast<float>(width) && s.y >= 0 &&
                            s.y <= static_cast<float>(height))
                    << "tube " << i << " at " << s.x << "," << s.y;
            }
        }
    }
}

TEST_F(PlayScreenTest, TheSoundToggleMutesAndRestoresTheEffects) {
    ClickControl(*screen->Canvas()->FindChild("TopBar")->FindChild("SettingsButton"));
    ASSERT_TRUE(screen->SettingsOpen());
    ASSERT_TRUE(screen->SoundToggle()->isOn());
    ASSERT_FALSE(screen->EffectSource()->mute());

    ClickControl(screen->SoundToggle()->gameObject());
    EXPECT_FALSE(SoundManager::EffectOn());
    EXPECT_TRUE(screen->EffectSource()->mute());

    ClickControl(screen->SoundToggle()->gameObject());
    EXPECT_TRUE(SoundManager::EffectOn());
    EXPECT_FALSE(screen->EffectSource()->mute());
}

TEST_F(PlayScreenTest, AnOpenPanelTakesPressesMeantForTheTubes) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    screen->OpenSettings();
    rig->RunFrames(1);
    const Vector3 at = TubeAt(0).gameObject().position();
    ClickWorld({at.x, at.y + PlayScreen::TapHeight});
    rig->RunFrames(3);
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);
    EXPECT_FALSE(screen->TubeTapPoint(0).has_value());
}

TEST_F(PlayScreenTest, TheWinCardOpensAMomentAfterTheWonEventAndClosesWithTheNextGame) {
    const double wonAt = WinOnePourLevel();
    EXPECT_FALSE(screen->WinCardOpen()) << "the last tick shows first";
    ASSERT_TRUE(WaitForTheCard(wonAt + 5));
    EXPECT_GE(Time::time() - wonAt, 1.0 - 0.05) << "the card waits its delay";
    screen->NextLevel();
    rig->RunFrames(2);
    EXPECT_FALSE(screen->WinCardOpen());
    EXPECT_NE(screen->Game().gameStateManager->CurrentState(), GameState::Over);
}

TEST_F(PlayScreenTest, TheWinCardListensToThePhaseEventsNotToThePhase) {
    // With the scene's relay of the phase switched off, a won game opens no card.
    screen->Game().gameStateEvents->SetEnabled(false);
    const double wonAt = WinOnePourLevel();
    EXPECT_FALSE(WaitForTheCard(wonAt + 1.5));
}

}  // namespace
}  // namespace playscreen
