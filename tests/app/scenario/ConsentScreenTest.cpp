// The consent screen through taps on the real gameplay scene: on a first launch it holds the game
// until answered, the answer is stored and the next launch skips the screen; the settings panel
// shows the answer and changes it, and the screen can be opened again for a new answer.
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "flow/GDPRPopupController.h"
#include "persistence/GDPRManager.h"
#include "support/OfferScreensFixture.h"

using namespace testsupport;

namespace {

class ConsentScreenTest : public OfferScreensFixture {
protected:
    bool ScreenShown() const { return offers.consent.controller->Shown(); }

    // A tap on a filled tube that lies under neither of the screen's buttons; true when it lifted.
    bool TubeLifts() {
        harness->RunFrames(1);
        const auto underAButton = [this](std::size_t index) {
            if (!ScreenShown()) return false;
            const Vector3 p = TubeAt(index).gameObject().position();
            const Vector2 pixel = harness->GetEngine().Camera().WorldToScreen(
                {p.x, p.y + 1.5f}, Screen::width(), Screen::height());
            return offers.consent.accept->Get<UIElement>()->Contains(pixel) ||
                   offers.consent.refuse->Get<UIElement>()->Contains(pixel);
        };
        std::size_t filled = 0;
        while (filled < TubeCount() &&
               (TubeAt(filled).CurrentWaterHeight() == 0 || underAButton(filled)))
            ++filled;
        if (filled == TubeCount()) {
            ADD_FAILURE() << "no filled tube clear of the buttons";
            return false;
        }
        Tap(filled);
        harness->RunFrames(3);
        const bool lifted = Move(filled).State() != TubeMovementState::Idle;
        if (lifted) {
            Tap(filled);  // put it back down
            Settle();
        }
        return lifted;
    }
};

TEST_F(ConsentScreenTest, TheFirstLaunchHoldsTheGameUntilAnsweredAndTheNextLaunchSkipsIt) {
    struct Case {
        const char* what;
        bool accept;
    };
    for (const Case c : {Case{"accept", true}, Case{"refuse", false}}) {
        SCOPED_TRACE(c.what);
        if (prefs) prefs->DeleteKey(GDPRManager::GDPRConsentKey);
        Restart();
        // Tubes all across the screen, so some stand clear of the screen's buttons.
        Draw(MakeLevel({{{1, 4}}, {{2, 4}}, {{3, 4}}, {{4, 4}}, {{5, 4}}, {{6, 4}}, {}, {}}));
        ASSERT_TRUE(ScreenShown()) << "no answer stored: the screen comes first";
        EXPECT_TRUE(offers.consent.AcceptPoint().has_value());
        EXPECT_FALSE(GDPRManager::Asked());
        EXPECT_FALSE(TubeLifts()) << "the screen takes the taps";

        Press(c.accept ? *offers.consent.accept : *offers.consent.refuse);
        EXPECT_FALSE(ScreenShown());
        EXPECT_FALSE(offers.consent.AcceptPoint().has_value());
        EXPECT_TRUE(GDPRManager::Asked());
        EXPECT_EQ(GDPRManager::IsConsent(), c.accept);
        EXPECT_EQ(Pref("GDPRConsent"), c.accept ? 1 : 0);
        EXPECT_TRUE(TubeLifts()) << "play starts";

        Restart();
        harness->RunFrames(1);
        EXPECT_FALSE(ScreenShown()) << "answered on an earlier launch";
        EXPECT_TRUE(GDPRManager::Asked());
        EXPECT_EQ(GDPRManager::IsConsent(), c.accept);
        EXPECT_TRUE(TubeLifts());
    }
}

TEST_F(ConsentScreenTest, TheSettingsRowShowsTheAnswerAndTheScreenComesBackToChangeIt) {
    storedPrefs = {{"GDPRConsent", 1}};
    Build();
    harness->RunFrames(1);
    ASSERT_FALSE(ScreenShown());
    screen->OpenSettings();
    harness->RunFrames(1);
    UIToggle& row = *screen->ConsentToggle();
    EXPECT_TRUE(row.isOn());
    Press(row.gameObject());
    EXPECT_FALSE(row.isOn());
    EXPECT_FALSE(GDPRManager::IsConsent());
    EXPECT_EQ(Pref("GDPRConsent"), 0);
    ASSERT_TRUE(screen->CloseTopPanel());

    offers.OpenConsent();
    harness->RunFrames(1);
    ASSERT_TRUE(ScreenShown());
    Press(*offers.consent.accept);
    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(GDPRManager::IsConsent());
    screen->OpenSettings();
    harness->RunFrames(1);
    EXPECT_TRUE(row.isOn()) << "the panel shows the answer given on the screen";
}

}  // namespace
