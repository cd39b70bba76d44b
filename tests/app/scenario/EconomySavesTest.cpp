// What the player pays and what they get reach the save file as one change, read back as a
// fresh run would read them: a win's reward, a shop draw's coins and look, a chosen look, an
// undo stock, the seasonal grant and the ten-win gift; and stored counters out of their range.
#include <gtest/gtest.h>

#include <limits>

#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/ShopScreen.h"
#include "engine/PlayerPrefs.h"
#include "flow/GiftPopupWin.h"
#include "flow/UndoButton.h"
#include "platform/headless/HeadlessHarness.h"
#include "shop/PopupHalloween.h"
#include "shop/ThemeGrid.h"
#include "shop/ThemeItem.h"
#include "shop/TubeSkinGrid.h"
#include "shop/UnlockTubeButton.h"
#include "support/AfterLevelFixture.h"
#include "support/OfferScreensFixture.h"

using namespace testsupport;

namespace {

constexpr int Green = 3, Red = 5;

class EconomySavesTest : public AfterLevelFixture {
protected:
    PlayerData& Data() const { return playerData->Data(); }
    ShopScreen& Shop() const { return *after.shop; }

    // Wins a one-pour level and waits for the win screen's next button.
    void WinALevel() {
        Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
        ASSERT_TRUE(harness->RunUntil([this] { return after.win->Shown(); }, 200));
        ASSERT_TRUE(
            harness->RunUntil([this] { return after.win->NextButton()->activeSelf(); }, 120));
    }

    void OpenShop(bool tubeTab) {
        Press(*after.menu->Opener());
        Press(*after.menu->EntryButton(MenuScreen::Entry::Shop));
        ASSERT_TRUE(Shop().Shown());
        Press(tubeTab ? *Shop().TubeTab() : *Shop().ThemeTab());
        harness->RunFrames(15);
    }
};

// The win's save holds its reward: a run that ends before NEXT is paid at the next launch, and
// NEXT pays it in the running game; either way once.
TEST_F(EconomySavesTest, AWonLevelsRewardIsSavedWithTheWinAndPaidOnce) {
    BuildAfterLevel(false);
    const double before = Data().Coins();
    WinALevel();
    EXPECT_EQ(Data().Coins(), before) << "the reward comes with NEXT";
    EXPECT_EQ(Data().PendingReward(), 100);
    const PlayerData relaunched = ReadBack();
    EXPECT_EQ(relaunched.Coins(), before + 100) << "a run cut here is paid at the next launch";
    EXPECT_EQ(relaunched.PendingReward(), 0);

    Press(*after.win->NextButton());
    EXPECT_EQ(Data().Coins(), before + 100);
    EXPECT_EQ(Data().PendingReward(), 0);
    const PlayerData afterNext = ReadBack();
    EXPECT_EQ(afterNext.Coins(), before + 100) << "paid once, not again at the launch";
    EXPECT_EQ(afterNext.PendingReward(), 0);
}

// The draw's winner is owned and chosen in the file from the frame its coins are spent, while
// the flashes still run; a quit in the middle keeps both.
TEST_F(EconomySavesTest, ADrawsLookIsSavedWithItsCoinsBeforeTheFlashes) {
    Data().AddCoins(500 - Data().Coins());
    BuildAfterLevel(false);
    OpenShop(true);
    const int owned = Data().UnlockedTubeSkinCount();
    int notified = 0;
    const auto token = PlayerData::OnSkinUnlocked.Subscribe([&](int) { ++notified; });
    Press(*Shop().UnlockTubeObject());
    ASSERT_TRUE(Shop().SkinGrid().IsRunningRandom());
    EXPECT_EQ(notified, 0) << "the flashes show the winner before anything announces it";
    const PlayerData saved = ReadBack();
    EXPECT_EQ(saved.Coins(), 0);
    EXPECT_EQ(saved.UnlockedTubeSkinCount(), owned + 1);
    const int chosen = saved.CurrentTubeSkinId();
    EXPECT_TRUE(saved.IsTubeSkinUnlocked(chosen));
    EXPECT_NE(chosen, 0);

    harness->Quit();  // mid-draw
    const PlayerData quit = ReadBack();
    EXPECT_EQ(quit.Coins(), 0);
    EXPECT_EQ(quit.CurrentTubeSkinId(), chosen);
}

// Choosing an owned look and earning undo moves change no coins; they are saved that frame too.
TEST_F(EconomySavesTest, AChosenLookAndEarnedUndoMovesAreSavedThatFrame) {
    Data().UnlockTheme(4);
    BuildAfterLevel(false);
    harness->RunFrames(2);
    OpenShop(false);
    ThemeItem& cell = *Shop().ThemesGrid().themeItems()[4];
    cell.Select();
    harness->RunFrames(1);
    EXPECT_EQ(ReadBack().CurrentThemeId(), 4);

    const int stock = Data().availableUndoCount;
    game.undoButton->OnRewarded();
    harness->RunFrames(1);
    EXPECT_EQ(ReadBack().availableUndoCount, stock + UndoButton::WatchAdsGain);
}

// The ten-win bar: a stored value out of its range reads as 0 (no overflow at the next win,
// no negative percentage); a full bar whose prompt is closed stays full until its skin is drawn.
TEST_F(EconomySavesTest, TheGiftBarReadsItsStoredProgressInRangeAndKeepsAFullBar) {
    for (const int stored : {std::numeric_limits<int>::max(), -50, 90}) {
        SCOPED_TRACE(stored);
        storedPrefs = {{std::string(GiftPopupWin::KEY_PROCESS_TUBE), stored}};
        BuildAfterLevel(false);
        WinALevel();
        harness->RunFrames(90);
        GiftPopupWin& gift = after.win->Gift();
        const int expected = stored == 90 ? 100 : 10;
        EXPECT_EQ(gift.NumProcess(), expected);
        EXPECT_EQ(prefs->GetInt(GiftPopupWin::KEY_PROCESS_TUBE), expected);
        if (stored == 90) {
            ASSERT_TRUE(after.win->PopupOpen());
            Press(*after.win->PopupCloseButton());
            EXPECT_EQ(prefs->GetInt(GiftPopupWin::KEY_PROCESS_TUBE), 100)
                << "a closed prompt keeps the ten wins";
        }
        Dismantle();
        harness = std::make_unique<HeadlessHarness>();
        wd::WritableDataManagerProvider::ResetManager();
        playerData = NewRecordHolder();
    }
}

using SeasonalSavesTest = OfferScreensFixture;

// A run cut between the seasonal grant's record save and its count: the next launch offers the
// next combo with a fresh video count, never the same combo again nor a free one.
TEST_F(SeasonalSavesTest, ASeasonalCountLeftBehindCatchesUpWithTheRecord) {
    playerData->Data().UnlockTubeSkin(DataThemeHalloWeen::FirstSkinId);
    playerData->Data().UnlockTheme(DataThemeHalloWeen::FirstThemeId);
    storedPrefs = {{"GDPRConsent", 1},
                   {std::string(PopupHalloween::KEY_INDEX_THEME), 0},
                   {std::string(PopupHalloween::KEY_NUM_VIDEO), 4}};
    Build();
    EXPECT_EQ(prefs->GetInt(PopupHalloween::KEY_INDEX_THEME), 1);
    EXPECT_EQ(prefs->GetInt(PopupHalloween::KEY_NUM_VIDEO), 0);
}

}  // namespace
