// The play screen end to end: a pour by mouse seen in the model and in the pixels, the completed
// look, the window's shape, the settings panel's toggles and the store behind them, and the
// notice of failing saves.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include "app/screens/MenuScreen.h"
#include "engine/AssetPath.h"
#include "engine/AudioSource.h"
#include "engine/TextCatalog.h"
#include "engine/Time.h"
#include "engine/UIToggle.h"
#include "flow/GameStateEvents.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "persistence/AtomicFile.h"
#include "persistence/PlayerDataSaver.h"
#include "playfield/feedback/DeviceVibration.h"
#include "support/ScreenFixture.h"

namespace testsupport {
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
            if (screen->WinScreenOpen()) return true;
            rig->RunFrames(1);
        }
        return screen->WinScreenOpen();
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
    for (auto [w, h] : WindowSizes()) {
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
    OpenSettingsFromTheMenu();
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

// The next level is entered as play, so its colours are picked before it is dealt and its first
// tap only lifts a tube.
TEST_F(PlayScreenTest, NextEntersTheNextLevelInPlayWithItsColoursPickedBeforeTheDeal) {
    Draw({{{0, 3}}, {{0, 1}}, {}});
    ClickTube(1);
    ClickTube(0);
    ASSERT_TRUE(Settle());
    GameStateManager& states = *screen->Game().gameStateManager;
    for (int i = 0; i < 60 && states.CurrentState() != GameState::Over; ++i) rig->RunFrames(1);
    ASSERT_EQ(states.CurrentState(), GameState::Over);

    std::vector<std::string> order;
    auto beat = states.OnBeforeBeat.Subscribe([&] { order.emplace_back("colours"); });
    auto dealt = screen->Game().levelSpawner->OnSpawnedLevelEntry.Subscribe(
        [&] { order.emplace_back("dealt"); });
    screen->NextLevel();
    EXPECT_EQ(states.CurrentState(), GameState::Beat);
    EXPECT_EQ(order, (std::vector<std::string>{"colours", "dealt"}));
    EXPECT_FALSE(screen->WinScreenOpen());

    rig->RunFrames(3);
    std::size_t filled = 0;
    while (filled < TubeCount() && TubeAt(filled).CurrentWaterHeight() == 0) ++filled;
    ASSERT_LT(filled, TubeCount());
    ClickTube(filled);
    EXPECT_NE(TubeAt(filled).tubeMovement->State(), TubeMovementState::Idle);
    EXPECT_EQ(order, (std::vector<std::string>{"colours", "dealt"}))
        << "the first tap starts nothing a second time";
}

TEST_F(PlayScreenTest, TheSettingsPanelShowsTheStoredSettingsAndKeepsChangesInTheStore) {
    prefs = std::make_unique<PlayerPrefs>(folder);
    prefs->SetInt(SoundManager::Key, 0);
    prefs->SetInt(DeviceVibration::Key, 0);
    prefs->SetInt(PlayScreen::ColorSymbolsKey, 1);
    prefs->Save();
    Open(prefs.get());
    OpenSettingsFromTheMenu();
    ASSERT_TRUE(screen->SettingsOpen());
    EXPECT_FALSE(screen->SoundToggle()->isOn());
    EXPECT_TRUE(screen->EffectSource()->mute());
    EXPECT_FALSE(screen->VibrationToggle()->isOn());
    EXPECT_TRUE(screen->SymbolsToggle()->isOn());

    ClickControl(screen->SoundToggle()->gameObject());
    ClickControl(screen->VibrationToggle()->gameObject());
    EXPECT_FALSE(screen->EffectSource()->mute());
    EXPECT_EQ(PlayerPrefs(folder).GetInt(SoundManager::Key, -5), 1) << "on disk at once";
    EXPECT_EQ(prefs->GetInt(DeviceVibration::Key, -5), 1);

    // The next scene reads what the last one kept.
    Open(prefs.get());
    EXPECT_TRUE(SoundManager::EffectOn());
    EXPECT_TRUE(DeviceVibration::IsEnable());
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

// A save that fails puts the notice over the play screen with the text file's words, once for
// the burst; the next save that succeeds takes it away again.
TEST_F(PlayScreenTest, AFailingSaveShowsTheNoticeUntilASaveSucceeds) {
    struct FullDisk : wd::FileSystemCalls {
        ssize_t Write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } disk;
    struct Restore {
        ~Restore() { wd::AtomicFile::SetFileSystemCalls(nullptr); }
    } restore;
    PlayerDataSaver& saver = *Entry::Instance()->playerDataSaver;
    const GameObject& notice = *screen->SaveNotice();
    const float scale = std::fabs(screen->Canvas()->localScale().x);
    // Inside the banner, left of its text and below its line.
    const auto bannerPixel = [&] {
        const Vector2 centre = PlayScreen::ScreenCentre(notice);
        return rig->Pixel(static_cast<int>(centre.x - 300 * scale),
                          static_cast<int>(centre.y + 38 * scale));
    };
    // The scene fades in on real time, under a cover over everything: wait until the cover is
    // gone and the spot stops changing, so what lies under the banner is the same before and
    // after it.
    WaitForTheFadeIn();
    SDL_Color before = bannerPixel();
    for (int frame = 0, steady = 0; frame < 600 && steady < 10; ++frame) {
        rig->RunFrames(1);
        const SDL_Color now = bannerPixel();
        steady = SameColour(now, before) ? steady + 1 : 0;
        before = now;
    }
    EXPECT_FALSE(screen->SaveNoticeShown());

    wd::AtomicFile::SetFileSystemCalls(&disk);
    saver.SetSaveThisFrame(true);
    rig->RunFrames(1);
    // The writer tells of the failure at a frame's end once it has tried.
    PlayerDataSaver::FinishWrites();
    rig->RunFrames(1);
    ASSERT_TRUE(screen->SaveNoticeShown());
    EXPECT_EQ(screen->SaveNoticeText(),
              TextCatalog::Read(AssetPath(TextCatalog::FileName)).Get("save_failed_storage_full"));
    const SDL_Color shown = bannerPixel();
    EXPECT_GT(shown.r, 150) << "the banner is drawn";
    EXPECT_LT(shown.g, 90);
    EXPECT_FALSE(SameColour(shown, before));

    wd::AtomicFile::SetFileSystemCalls(nullptr);
    ASSERT_TRUE(saver.TrySave(*Entry::Instance()->playerDataObject));
    PlayerDataSaver::FinishWrites();
    rig->RunFrames(1);
    EXPECT_FALSE(screen->SaveNoticeShown());
    EXPECT_TRUE(SameColour(bannerPixel(), before));
}

TEST_F(PlayScreenTest, TheWinScreenOpensAMomentAfterTheWonEventAndClosesWithTheNextGame) {
    const double wonAt = WinOnePourLevel();
    EXPECT_FALSE(screen->WinScreenOpen()) << "the last tick shows first";
    ASSERT_TRUE(WaitForTheCard(wonAt + 5));
    EXPECT_GE(Time::time() - wonAt, 1.0 - 0.05) << "the card waits its delay";
    screen->NextLevel();
    rig->RunFrames(2);
    EXPECT_FALSE(screen->WinScreenOpen());
    EXPECT_NE(screen->Game().gameStateManager->CurrentState(), GameState::Over);
}

}  // namespace
}  // namespace testsupport
