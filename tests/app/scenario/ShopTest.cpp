// The shop and the menu through taps on the real gameplay scene: the unlock buttons' tappable
// rule, the random draw's flashes and its winner, the refund of a draw that finds nothing, the
// video coins' cool-down, the ten-win free skin, and the menu's entries and reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/EventFacebook.h"
#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/ShopScreen.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "flow/GiftPopupWin.h"
#include "framework/OrinLog.h"
#include "platform/headless/HeadlessHarness.h"
#include "puzzle/Random.h"
#include "shop/AddCoinsButton.h"
#include "shop/ShopShop.h"
#include "shop/ThemeGrid.h"
#include "shop/TubeSkinGrid.h"
#include "shop/UnlockThemeButton.h"
#include "shop/UnlockTubeButton.h"
#include "support/AfterLevelFixture.h"

using namespace testsupport;

namespace {

// Drives the shop and the menu by pressing their buttons and checks what follows in the player's
// record, the cells, the log and the analytics events. The record can be edited before Build, but
// Shop() and Menu() dereference screens that exist only after it. OpenShop takes the route through
// the menu, and DrawAndWatch runs one draw to its end and returns the order of the flashes. Draws
// and countdowns advance as the harness runs frames, so the tests wait in frames, 60 to the
// second. Tests that loop over cases drop the harness, ads and prefs between passes and build
// again.
class ShopTest : public AfterLevelFixture {
protected:
    // With ads, a rewarded video is ready.
    void Build(bool withAds = false) {
        BuildAfterLevel(withAds);
        if (withAds) VideoReady();
    }

    // Looked up on each call instead of being kept, so a test that builds the scene again in a
    // loop reaches the new scene's screens.
    ShopScreen& Shop() const { return *after.shop; }
    MenuScreen& Menu() const { return *after.menu; }
    // The live record, not a copy: coins added through it reach the unlock buttons of an open
    // shop.
    PlayerData& Data() const { return playerData->Data(); }

    // The shop from the menu, as a player gets there, on the named tab.
    void OpenShop(bool tubeTab) {
        // A failed ASSERT in here leaves only this helper; the calling test carries on with its
        // own checks.
        Press(*Menu().Opener());
        ASSERT_TRUE(Menu().Shown());
        Press(*Menu().EntryButton(MenuScreen::Entry::Shop));
        ASSERT_TRUE(Shop().Shown());
        Press(tubeTab ? *Shop().TubeTab() : *Shop().ThemeTab());
        harness->RunFrames(15);  // the unlock button's refresh comes 0.2 s after a draw
    }

    // Taps the tab's unlock button and records which cells flash, in order, until the draw is
    // over; the blocker holds the screen meanwhile.
    std::vector<int> DrawAndWatch(bool tube) {
        // The two grids are different classes, so both branches are cast to the shared base to
        // give the conditional one type.
        ItemGrid& grid = tube ? static_cast<ItemGrid&>(Shop().SkinGrid())
                              : static_cast<ItemGrid&>(Shop().ThemesGrid());
        std::vector<int> starts;
        // Declared after starts, so the tokens are destroyed before the vector their handlers
        // write into.
        std::vector<Orin::Core::Subscription> tokens;
        for (std::size_t i = 0; i < grid.Items().size(); ++i)
            tokens.push_back(grid.Items()[i]->OnFlashStarted.Subscribe([&, i, &grid = grid] {
                EXPECT_TRUE(grid.Items()[i]->Flashing()) << "the background shows the flash";
                starts.push_back(static_cast<int>(i));
            }));
        // The handlers are in place before the press, so a flash that the press itself starts is
        // recorded too.
        Press(tube ? *Shop().UnlockTubeObject() : *Shop().UnlockThemeObject());
        // The cap of 2000 frames, about 33 s, turns a draw that never ends into a failure below
        // instead of a hang. If the press starts no draw, the loop is skipped and the list comes
        // back without flashes.
        for (int frame = 0; frame < 2000 && grid.IsRunningRandom(); ++frame) {
            harness->RunFrames(1);
            // Asked again because the frame just run may have ended the draw, and the blocker is
            // only required while it lasts.
            if (grid.IsRunningRandom()) {
                EXPECT_TRUE(Shop().Blocker()->activeInHierarchy());
            }
        }
        EXPECT_FALSE(grid.IsRunningRandom()) << "the draw ended";
        // 15 frames are 0.25 s, enough for the unlock button's refresh, so callers can read
        // Tappable straight away.
        harness->RunFrames(15);
        return starts;
    }

    bool Tappable(const GameObject& button) const { return button.Get<UIButton>()->interactable; }
};

TEST_F(ShopTest, AnUnlockButtonIsTappableExactlyWhenTheBalanceReachesTheCostAndSomethingIsLocked) {
    Build();
    // Adding the difference sets the balance to exactly 999 whatever the record started with, one
    // coin short of the cost.
    Data().AddCoins(999 - Data().Coins());
    OpenShop(false);
    ASSERT_EQ(Shop().UnlockTheme().cost, 1000);
    EXPECT_FALSE(Tappable(*Shop().UnlockThemeObject()));
    Press(*Shop().UnlockThemeObject());
    EXPECT_EQ(Data().Coins(), 999) << "an untappable button spends nothing";
    EXPECT_FALSE(Shop().ThemesGrid().IsRunningRandom());

    // 999 + 1 meets the cost of 1000 exactly, so this is the edge where a balance equal to the
    // cost must be enough.
    Data().AddCoins(1);
    EXPECT_TRUE(Tappable(*Shop().UnlockThemeObject())) << "at once, from the coins changing";
    Data().SpendCoins(1);
    EXPECT_FALSE(Tappable(*Shop().UnlockThemeObject()));

    // Every random theme unlocked: never tappable, whatever the balance.
    for (int id = 0; id < ThemeGrid::RandomPoolSize; ++id) Data().UnlockTheme(id);
    // The unlocks went into the record behind the open tab, so the tab is left and opened again
    // before the button is judged.
    Press(*Shop().TubeTab());
    Press(*Shop().ThemeTab());
    // The balance becomes 1,000,999, so the cost of 1000 cannot be what keeps the button off; only
    // the lack of locked themes can.
    Data().AddCoins(1'000'000);
    EXPECT_EQ(Shop().Shop().numLockTheme(), 0);
    EXPECT_FALSE(Tappable(*Shop().UnlockThemeObject()));
}

TEST_F(ShopTest, WithOneLockedSkinLeftTheWinnerFlashesThreeTimesAloneAndIsUnlockedAndSelected) {
    // Leaves only the highest id of the pool locked: with skins 0 to 7 in the pool, 0 to 6 are
    // unlocked here and 7 must win.
    for (int id = 0; id < TubeSkinGrid::RandomPoolSize - 1; ++id) Data().UnlockTubeSkin(id);
    const int last = TubeSkinGrid::RandomPoolSize - 1;
    // Exactly the price of one skin draw, so the balance must end at 0.
    Data().AddCoins(500 - Data().Coins());
    Build();
    OpenShop(true);
    ASSERT_TRUE(Tappable(*Shop().UnlockTubeObject()));
    // Drops the events of building and opening, so an economy_spend found below comes from the
    // draw.
    analytics->Clear();
    const std::vector<int> flashes = DrawAndWatch(true);
    // A pool of one has no other cell to flash, so the five short flashes are left out and only
    // the winner's three remain.
    EXPECT_EQ(flashes, (std::vector<int>{last, last, last}));
    EXPECT_TRUE(Data().IsTubeSkinUnlocked(last));
    EXPECT_EQ(Data().CurrentTubeSkinId(), last);
    EXPECT_EQ(Data().Coins(), 0);
    EXPECT_FALSE(Shop().Blocker()->activeSelf());
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "economy_spend"), names.end());
}

// Many seeded draws over both tabs, each pool shrinking by one a draw: five short flashes over
// the pool (never one cell twice in a row) while it holds more than one cell, then three long
// ones on the winner, which ends unlocked and selected with the old mark gone.
TEST_F(ShopTest, DrawsNeverFlashACellTwiceInARowAndSelectTheWinnerAlone) {
    // A fixed seed makes the same draws on each run, so a failure can be repeated.
    Random::Seed(20261223);
    // Enough to empty both pools, 8 skins at 500 and 12 themes at 1000 being 16,000 at most, so
    // the draws stop for lack of locked cells and not of coins.
    Data().AddCoins(100'000);
    Build();
    for (const bool tube : {true, false}) {
        SCOPED_TRACE(tube ? "skins" : "themes");
        OpenShop(tube);
        ItemGrid& grid = tube ? static_cast<ItemGrid&>(Shop().SkinGrid())
                              : static_cast<ItemGrid&>(Shop().ThemesGrid());
        const int poolSize = tube ? TubeSkinGrid::RandomPoolSize : ThemeGrid::RandomPoolSize;
        // Each draw unlocks one cell, so poolSize draws are the most there can be; cells already
        // unlocked at the start make the button go off sooner.
        for (int draw = 0; draw < poolSize && Tappable(tube ? *Shop().UnlockTubeObject()
                                                            : *Shop().UnlockThemeObject());
             ++draw) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            // Taken before the draw, because afterwards the winner is unlocked and would be
            // missing from its own pool.
            std::vector<int> pool;
            for (int id = 0; id < poolSize; ++id)
                if (!grid.Items()[static_cast<std::size_t>(id)]->IsUnlocked()) pool.push_back(id);
            const std::vector<int> flashes = DrawAndWatch(tube);
            const int winner = grid.LastWinner();
            // A pool of 8 gives 5 + 3 = 8 flashes, the last cell alone gives 0 + 3.
            const std::size_t shorts = pool.size() > 1 ? 5 : 0;
            ASSERT_EQ(flashes.size(), shorts + 3);
            for (std::size_t i = 0; i < flashes.size(); ++i)
                EXPECT_NE(std::find(pool.begin(), pool.end(), flashes[i]), pool.end())
                    << "flash " << i << " on a locked cell";
            // Only neighbours among the short flashes are compared; the step from the fifth one to
            // the winner's first long flash is not.
            for (std::size_t i = 1; i < shorts; ++i) EXPECT_NE(flashes[i], flashes[i - 1]);
            for (std::size_t i = shorts; i < flashes.size(); ++i) EXPECT_EQ(flashes[i], winner);
            for (std::size_t i = 0; i < grid.Items().size(); ++i) {
                const ShopItem& cell = *grid.Items()[i];
                // A hidden cell's mark counts as inactive in the hierarchy whatever its own state,
                // so checking it would prove nothing.
                if (!cell.gameObject().activeInHierarchy()) continue;
                EXPECT_EQ(cell.selectedObject->activeInHierarchy(), static_cast<int>(i) == winner)
                    << "cell " << i;
            }
            EXPECT_EQ(tube ? Data().CurrentTubeSkinId() : Data().CurrentThemeId(), winner);
            EXPECT_TRUE(grid.Items()[static_cast<std::size_t>(winner)]->IsUnlocked());
        }
        EXPECT_EQ(tube ? Shop().Shop().numLockTube() : Shop().Shop().numLockTheme(), 0);
        // The next pass opens the shop from the menu again, so this one must leave it closed.
        Press(*Shop().CloseButton());
        EXPECT_FALSE(Shop().Shown());
    }
}

// The shop's one refresh hook belongs to the button that started last (here the theme tab's);
// the tube tab's button must still hear that its own draw emptied the pool.
TEST_F(ShopTest, AfterTheLastLockedSkinIsDrawnRandomIsNoLongerTappable) {
    for (int id = 0; id < TubeSkinGrid::RandomPoolSize - 1; ++id) Data().UnlockTubeSkin(id);
    // One draw takes 500 and leaves 500, the price of another, so only the emptied pool can turn
    // the button off.
    Data().AddCoins(1000 - Data().Coins());
    Build();
    // Opening on the theme tab makes that tab's button start first, before the tube tab's is ever
    // shown.
    OpenShop(false);
    Press(*Shop().TubeTab());
    harness->RunFrames(15);
    ASSERT_TRUE(Tappable(*Shop().UnlockTubeObject()));
    DrawAndWatch(true);
    EXPECT_EQ(Data().Coins(), 500);
    EXPECT_EQ(Shop().Shop().numLockTube(), 0);
    EXPECT_FALSE(Tappable(*Shop().UnlockTubeObject())) << "nothing is left to win";
}

TEST_F(ShopTest, ADrawThatFindsNothingLockedGivesTheCoinsBack) {
    Data().AddCoins(500 - Data().Coins());
    Build();
    OpenShop(true);
    ASSERT_TRUE(Tappable(*Shop().UnlockTubeObject()));
    // Unlocked elsewhere while the shop was open; the button has not heard of it yet.
    for (int id = 0; id < TubeSkinGrid::RandomPoolSize; ++id) Data().UnlockTubeSkin(id);
    // The premise of the test: the button still looks tappable although the pool is already empty,
    // so the tap goes through.
    ASSERT_TRUE(Tappable(*Shop().UnlockTubeObject()));
    std::vector<std::int32_t> refunds;
    // The token is kept in a variable so that the subscription is still held when the tap comes.
    auto token =
        Shop().UnlockTube().OnRefunded.Subscribe([&](std::int32_t c) { refunds.push_back(c); });
    analytics->Clear();
    std::vector<std::string> lines;
    // The sink writes into the local lines, so it is replaced right after the tap, before that
    // vector goes out of scope.
    Orin::Core::OrinLog::SetSink(
        [&](Orin::Core::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Press(*Shop().UnlockTubeObject());
    Orin::Core::OrinLog::SetSink({});
    // Together with the single refund of 500, this shows the price was returned once and in full.
    EXPECT_EQ(Data().Coins(), 500);
    EXPECT_EQ(refunds, (std::vector<std::int32_t>{500}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"shop: nothing left to draw; 500 coins given back"}));
    EXPECT_FALSE(Shop().SkinGrid().IsRunningRandom());
    const auto names = EventNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "economy_spend"), names.end())
        << "nothing was spent in the end";
}

TEST_F(ShopTest, TheVideoPaysThenCountsDownAMinuteDuringWhichTapsDoNothing) {
    Build(true);
    OpenShop(false);
    const double before = Data().Coins();
    ASSERT_TRUE(Tappable(*Shop().VideoButton()));
    Press(*Shop().VideoButton());
    ASSERT_EQ(sdk.Video().shows, 1);
    // The test plays the ad's part by hand, in the order of a watched video: it opens, the reward
    // is earned, it closes.
    sdk.Video().video.opening();
    sdk.Video().video.userEarnedReward({"reward", 1});
    sdk.Video().video.closed();
    ASSERT_TRUE(harness->RunUntil([&] { return Data().Coins() == before + 200; }, 60));
    ASSERT_TRUE(Shop().Countdown()->activeInHierarchy());
    UIText& text = *Shop().Video().countdownText;
    // Starts with the text already on screen, so the loop adds an entry only when the text
    // changes.
    std::vector<std::string> seen{text.text};
    // 61 s of frames, one second more than the countdown needs, so a countdown that never ends
    // still leaves the loop.
    for (int frame = 0; frame < 61 * 60 && Shop().Countdown()->activeInHierarchy(); ++frame) {
        // Ten seconds in, well inside the countdown.
        if (frame == 600) {
            const int shows = sdk.Video().shows;
            const double coinsNow = Data().Coins();
            Press(*Shop().VideoButton());
            EXPECT_EQ(sdk.Video().shows, shows) << "a tap while counting down does nothing";
            EXPECT_EQ(Data().Coins(), coinsNow);
        }
        harness->RunFrames(1);
        // The text counts only while the countdown shows, so whatever it holds once hidden is not
        // collected.
        if (Shop().Countdown()->activeInHierarchy() && text.text != seen.back())
            seen.push_back(text.text);
    }
    // One text a second from 0:59 down to 0:00 makes 60, with none skipped.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.front(), "0:59");
    EXPECT_EQ(seen[1], "0:58");
    EXPECT_EQ(seen.back(), "0:00");
    EXPECT_FALSE(Shop().Countdown()->activeInHierarchy());
    EXPECT_TRUE(Tappable(*Shop().VideoButton()));
}

// The ten-win prompt's shop button: the shop on the tube tab and a free skin drawn there, even
// when the player taps the theme tab or closes the shop before the draw starts.
TEST_F(ShopTest, TheTenthWinsPromptDrawsAFreeSkinInTheShop) {
    enum class Meanwhile { Nothing, ThemeTab, Close };
    for (const Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::ThemeTab, Meanwhile::Close}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        // The stored bar stands at 90, so the single win below fills it and brings up the prompt.
        storedPrefs = {{std::string(GiftPopupWin::KEY_PROCESS_TUBE), 90}};
        Build();
        const double coins = Data().Coins();
        const int before = Data().UnlockedTubeSkinCount();
        // One pour from solved: the single 3 in tube 1 joins the three in tube 0, and tube 2 is
        // already full of 5s.
        Draw(MakeLevel({{{3, 3}}, {{3, 1}}, {{5, 4}}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return after.win->PopupOpen(); }, 600));
        Press(*after.win->ShopButton());
        ASSERT_TRUE(
            harness->RunUntil([this] { return Shop().TubeTabOpen() && Shop().Shown(); }, 60));
        // The shop is open but the draw has not begun; the interruption falls into this gap.
        harness->RunFrames(20);
        if (meanwhile == Meanwhile::ThemeTab) Press(*Shop().ThemeTab());
        if (meanwhile == Meanwhile::Close) Press(*Shop().CloseButton());
        ASSERT_TRUE(harness->RunUntil([this] { return Shop().SkinGrid().IsRunningRandom(); }, 120))
            << "the shortcut starts a draw on the tube tab";
        // Checked in all three cases, so after a tab change or a close the draw must have brought
        // the tube tab back.
        EXPECT_TRUE(Shop().Shown());
        EXPECT_TRUE(Shop().TubeTabOpen());
        ASSERT_TRUE(harness->RunUntil([this] { return !Shop().Drawing(); }, 600));
        EXPECT_EQ(Data().UnlockedTubeSkinCount(), before + 1);
        EXPECT_EQ(Data().CurrentTubeSkinId(), Shop().SkinGrid().LastWinner());
        EXPECT_EQ(Data().Coins(), coins) << "a gift costs nothing";
        EXPECT_EQ(prefs->GetInt(std::string(GiftPopupWin::KEY_PROCESS_TUBE)), 0)
            << "the full bar is used up by the skin it drew";
        harness.reset();
        ads.reset();
        prefs.reset();
        harness = std::make_unique<HeadlessHarness>();
        playerData = NewRecordHolder();
    }
}

// The seasonal cells (themes 12 to 15, skins 8 to 11) show one more per grant the seasonal
// offer stored, and never enter a random draw.
TEST_F(ShopTest, SeasonalCellsShowOneMorePerGrantAndStayOutOfThePool) {
    // None, some and all of the four seasonal cells.
    for (const int granted : {0, 1, 4}) {
        SCOPED_TRACE("granted " + std::to_string(granted));
        // One stored count governs both tabs; no separate value is set for the skins.
        storedPrefs = {{ItemGrid::keyIndexTheme, granted}};
        Build();
        for (const bool tube : {true, false}) {
            OpenShop(tube);
            const ItemGrid& grid = tube ? static_cast<ItemGrid&>(Shop().SkinGrid())
                                        : static_cast<ItemGrid&>(Shop().ThemesGrid());
            // The seasonal cells follow directly after the random pool, so the pool's size is the
            // index of the first.
            const int first = tube ? TubeSkinGrid::RandomPoolSize : ThemeGrid::RandomPoolSize;
            ASSERT_EQ(grid.Items().size(), static_cast<std::size_t>(first + 4));
            for (int j = 0; j < 4; ++j) {
                const ShopItem& cell = *grid.Items()[static_cast<std::size_t>(first + j)];
                // With 1 granted, only j = 0 is shown and 1 to 3 stay hidden.
                EXPECT_EQ(cell.gameObject().activeInHierarchy(), j < granted) << first + j;
                EXPECT_EQ(std::find(grid.Pool().begin(), grid.Pool().end(), &cell),
                          grid.Pool().end());
            }
            Press(*Shop().CloseButton());
        }
        harness.reset();
        ads.reset();
        prefs.reset();
        harness = std::make_unique<HeadlessHarness>();
    }
}

TEST_F(ShopTest, TheMenuShowsTheEntriesItCanOpenAndReportsTheScreens) {
    Build();
    bool privacyOpened = false, offerLasts = false;
    Menu().openPrivacy = [&] { privacyOpened = true; };
    // An opener is set from the start, so whether the offer's entry shows depends on
    // seasonalOfferLasts alone.
    Menu().openSeasonalOffer = [] {};
    Menu().seasonalOfferLasts = [&] { return offerLasts; };
    analytics->Clear();
    Press(*Menu().Opener());
    ASSERT_TRUE(Menu().Shown());
    struct Case {
        MenuScreen::Entry entry;
        bool shown;
    };
    // Headless there is no play screen, so no settings panel to open.
    const Case cases[] = {{MenuScreen::Entry::Shop, true},
                          {MenuScreen::Entry::Settings, false},
                          {MenuScreen::Entry::Rate, true},
                          {MenuScreen::Entry::SeasonalOffer, false},
                          {MenuScreen::Entry::Privacy, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Menu().EntryButton(c.entry)->activeInHierarchy(), c.shown)
            << static_cast<int>(c.entry);
    // The lambda holds offerLasts by reference, so the open menu must ask again on its next frame
    // to show the entry.
    offerLasts = true;
    harness->RunFrames(1);
    EXPECT_TRUE(Menu().EntryButton(MenuScreen::Entry::SeasonalOffer)->activeInHierarchy());
    Press(*Menu().EntryButton(MenuScreen::Entry::Privacy));
    EXPECT_TRUE(privacyOpened);
    EXPECT_FALSE(Menu().Shown());

    Press(*Menu().Opener());
    Press(*Menu().EntryButton(MenuScreen::Entry::Shop));
    Press(*Shop().CloseButton());
    EXPECT_FALSE(Shop().Shown());
    const auto names = EventNames();
    std::vector<std::string> screens;
    // rfind with position 0 can only match at the start, which makes it a prefix test.
    for (const auto& name : names)
        if (name.rfind("screen_view_", 0) == 0) screens.push_back(name);
    // The menu was opened twice, hence two views of it; closing the shop reports the return to
    // gameplay.
    EXPECT_EQ(screens, (std::vector<std::string>{"screen_view_menu", "screen_view_menu",
                                                 "screen_view_shop", "screen_view_gamePlay"}));
}

}  // namespace
