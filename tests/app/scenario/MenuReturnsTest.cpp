// Where the screens the menu opens lead back to: the rating popup to the menu, the settings and
// the privacy screen to the game, with the screen-time tracking following each.
#include <gtest/gtest.h>

#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "analytics/TimeUpdate.h"
#include "app/RatingPrompts.h"
#include "app/screens/MenuScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/RateIngame.h"
#include "support/OfferScreensFixture.h"

using namespace testsupport;

namespace {

// Opens screens from the menu in a scene built as it stands after a level, closes them again, and
// checks which screen is left and what the screen-time tracker reports. The build hook creates the
// tracker, the play screen and the offer and consent screens, and then connects them. After that
// the tests work through button presses and taps, with a frame run after each tap on a point.
class MenuReturnsTest : public OfferScreensFixture {
protected:
    void Build() {
        storedPrefs = {{"GDPRConsent", 1}};  // answered on an earlier launch
        // The order matters inside: the play screen must exist before the offer screens, which are
        // given it, and the connection comes last because it needs both.
        BuildAfterLevel(false, [this](Scene& s, const GameplayScene& built) {
            tracker = &s.Create("Time").Add<TimeUpdate>();
            screen = &PlayScreen::Build(s, built, prefs.get(), nullptr);
            screen->SetWinScreen(after.win);
            offers =
                OfferAndConsentScreens::Build(s, *entry, built, texts, prefs.get(), after, screen);
            after.ConnectTo(*screen);
        });
        // Gives the tracker a known starting screen.
        tracker->SetScreenGame(ScreenGame::GamePlay);
    }

    // Opens the menu anew each time, so one test can make several choices in a row.
    void Choose(MenuScreen::Entry choice) {
        Press(*after.menu->Opener());
        ASSERT_TRUE(after.menu->Shown());
        Press(*after.menu->EntryButton(choice));
    }

    TimeUpdate* tracker = nullptr;
};

TEST_F(MenuReturnsTest, TheRatingPopupFromTheMenuClosesBackToTheMenu) {
    Build();
    Choose(MenuScreen::Entry::Rate);
    ASSERT_TRUE(after.rating->PopupShown());
    EXPECT_EQ(tracker->screenGame(), ScreenGame::Rate);
    const auto notNow = after.rating->NotNowPoint();
    // The point is optional, so it is checked before it is used for the tap.
    ASSERT_TRUE(notNow);
    harness->Platform().TapScreen(*notNow);
    harness->RunFrames(1);
    EXPECT_FALSE(after.rating->PopupShown());
    EXPECT_TRUE(after.menu->Shown()) << "back where it was opened";
    EXPECT_EQ(tracker->screenGame(), ScreenGame::Menu);
    EXPECT_FALSE(after.win->Shown());
}

TEST_F(MenuReturnsTest, SettingsAndPrivacyFromTheMenuCloseBackToTheGamesScreen) {
    Build();
    Choose(MenuScreen::Entry::Settings);
    ASSERT_TRUE(screen->SettingsOpen());
    // Seeing Settings here shows that the GamePlay value after closing is a real return, not the
    // starting value left untouched.
    EXPECT_EQ(tracker->screenGame(), ScreenGame::Settings);
    screen->CloseTopPanel();
    EXPECT_FALSE(screen->SettingsOpen());
    EXPECT_EQ(tracker->screenGame(), ScreenGame::GamePlay);

    Choose(MenuScreen::Entry::Privacy);
    const auto accept = offers.consent.AcceptPoint();
    ASSERT_TRUE(accept);
    harness->Platform().TapScreen(*accept);
    harness->RunFrames(1);
    // No accept point any more means that the privacy screen has closed.
    EXPECT_FALSE(offers.consent.AcceptPoint());
    EXPECT_EQ(tracker->screenGame(), ScreenGame::GamePlay);
}

}  // namespace
