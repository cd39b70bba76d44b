// The rating prompt in the real gameplay scene, headless: the decision after a win, the popup's
// stars and buttons through taps, the store link, and the countdown that leads to it all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RatingPrompts.h"
#include "engine/Application.h"
#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "engine/UIImage.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"
#include "flow/TimeTrigger.h"
#include "framework/OrinLog.h"
#include "playfield/PlayfieldContext.h"
#include "support/GameplayFixture.h"

namespace testsupport {
namespace {

using Plume::AnalyticsParameter;

class RatingPromptTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        prefs = std::make_unique<PlayerPrefs>(folder);
        BuildRatedScene();
    }
    void TearDown() override {
        PlayFixture::TearDown();
        prefs.reset();
        ValueRemoteConfig::ResetToInitial();  // some tests tune the start level
    }

    void BuildRatedScene() {
        const TextCatalog texts = TextCatalog::ReadFromAssets();
        afterGameplay = [&](Scene& s, const GameplayScene& built) {
            prompts = &RatingPrompts::Build(s, built, prefs.get(), texts);
            prompts->showWinScreen = [this] { ++winScreens; };
        };
        BuildScene();
    }

    RateIngame& Rate() const { return prompts->Rate(); }
    bool PopupShown() const { return prompts->PopupShown(); }
    void SetReached(int level) { game.playerDataObject->Data().SetMaxLevelReached(level); }

    void TapControl(const GameObject& control) {
        harness->Platform().TapScreen(PopupRateScreen::Centre(control));
        harness->RunFrames(1);
    }
    void TapStar(int index) {
        TapControl(*prompts->Screen().stars[static_cast<std::size_t>(index)]);
    }

    // A level one pour from sorted, poured: the win comes once it settles.
    void WinALevel() {
        Draw(MakeLevel({{{0, 3}}, {{0, 1}}, {}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
    }

    std::vector<AnalyticsParameter> ParametersOf(const std::string& name) const {
        for (auto it = analytics->Events().rbegin(); it != analytics->Events().rend(); ++it)
            if (it->name == name) return it->parameters;
        ADD_FAILURE() << "no event " << name;
        return {};
    }

    std::unique_ptr<PlayerPrefs> prefs;
    RatingPrompts* prompts = nullptr;
    int winScreens = 0;
};

// With the start level 10 and the distance 3: the popup at 10, then every third win.
TEST_F(RatingPromptTest, TheDecisionShowsThePopupAtTheStartLevelThenEveryThirdWin) {
    ASSERT_EQ(ValueRemoteConfig::levelStartRate, 10);
    ASSERT_EQ(ValueRemoteConfig::distanceShowRate, 3);
    const struct {
        int reached;
        bool popup;
    } cases[] = {{9, false}, {10, true},  {11, false}, {12, false},
                 {13, true}, {14, false}, {15, false}, {16, true}};
    int shown = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("maxLevelReached " + std::to_string(c.reached));
        SetReached(c.reached);
        const int screensBefore = winScreens;
        Rate().ShowPopupRate();
        EXPECT_EQ(PopupShown(), c.popup);
        EXPECT_EQ(winScreens - screensBefore, c.popup ? 0 : 1);
        if (!c.popup) continue;
        ++shown;
        EXPECT_EQ(Rate().timesShowRate(), shown);
        EXPECT_EQ(ParametersOf("rate_show"),
                  (std::vector<AnalyticsParameter>{
                      AnalyticsParameter::Int("rate_impression", shown),
                      AnalyticsParameter::Text("rate_position", "GamePlay")}));
        // NOT NOW leads on to the win screen.
        TapControl(*prompts->Screen().notNow);
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(winScreens - screensBefore, 1);
    }
}

// A win starts the countdown; 2 s later the decision runs, and the popup holds the tubes.
TEST_F(RatingPromptTest, AWinLeadsToThePopupTwoSecondsLaterAndThePopupHoldsTheTubes) {
    ValueRemoteConfig::levelStartRate = game.playerDataObject->Data().MaxLevelReached() + 1;
    WinALevel();
    EXPECT_TRUE(prompts->Countdown().counting);
    harness->RunFrames(114);  // 1.9 s
    EXPECT_FALSE(PopupShown());
    harness->RunFrames(8);
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(prompts->Countdown().counting);
    EXPECT_EQ(winScreens, 0);
    ASSERT_NE(game.playfieldContext, nullptr);
    EXPECT_TRUE(game.playfieldContext->IsRatingPromptShown()) << "the tubes rest under it";

    // Escape closes it as NOT NOW does.
    EXPECT_TRUE(prompts->ClosePopup());
    EXPECT_FALSE(game.playfieldContext->IsRatingPromptShown());
    EXPECT_EQ(winScreens, 1);
    EXPECT_FALSE(prompts->ClosePopup());
}

// The menu's popup is open when a win's countdown ends (whether that win was due a popup or
// not): the popup stands for the win's, and NOT NOW brings the win screen, not a stuck level.
TEST_F(RatingPromptTest, TheMenusPopupOpenAsAWinsCountdownEndsLeadsOnToTheWinScreen) {
    for (const bool due : {true, false}) {
        SCOPED_TRACE(due ? "due a popup" : "not due one");
        winScreens = 0;
        const int reached = game.playerDataObject->Data().MaxLevelReached();
        ValueRemoteConfig::levelStartRate = due ? reached + 1 : reached + 100;
        WinALevel();
        harness->RunFrames(30);
        Rate().ShowPopupRateImmediate();
        ASSERT_TRUE(PopupShown());
        harness->RunFrames(120);  // the countdown ends under the popup
        EXPECT_EQ(winScreens, 0);
        TapControl(*prompts->Screen().notNow);
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(winScreens, 1);
        game.gameStateManager->SwitchToBeat();
        harness->RunFrames(2);
    }
}

TEST_F(RatingPromptTest, AWinBeforeTheStartLevelShowsTheWinScreenAfterTheCountdown) {
    WinALevel();
    harness->RunFrames(125);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(winScreens, 1);
    EXPECT_TRUE(prompts->WinScreenShown());
}

// Four stars: the store after 0.5 s, the popup closes after another 0.5 s, then the win screen;
// from then on the decision goes straight to the win screen.
TEST_F(RatingPromptTest, AFourStarSubmitOpensTheStoreOnceAndEndsThePrompts) {
    SetReached(10);
    Rate().ShowPopupRate();
    ASSERT_TRUE(PopupShown());
    TapStar(3);
    EXPECT_EQ(Rate().popupRate->numStarRate, 3);
    TapControl(*prompts->Screen().submit);
    EXPECT_EQ(ParametersOf("rate_submit"),
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("rate_impression", "1"),
                                               AnalyticsParameter::Int("rate_star", 3)}));
    harness->RunFrames(27);  // 0.45 s
    EXPECT_TRUE(harness->Platform().OpenedUrls().empty());
    harness->RunFrames(6);
    EXPECT_EQ(harness->Platform().OpenedUrls(),
              (std::vector<std::string>{"market://details?id=" + Application::identifier()}));
    EXPECT_EQ(prefs->GetInt(RateIngame::keyRate), 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(winScreens, 0);
    harness->RunFrames(31);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(winScreens, 1);

    SetReached(13);
    Rate().ShowPopupRate();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(winScreens, 2);
    EXPECT_EQ(harness->Platform().OpenedUrls().size(), 1u);
}

// SUBMIT thanks the player on the card for the whole second before the popup closes, and the
// next showing starts without the thanks.
TEST_F(RatingPromptTest, AThreeStarSubmitThanksThePlayerLeavesTheStoreAloneAndGoesOn) {
    SetReached(10);
    Rate().ShowPopupRate();
    const GameObject& thanks = *prompts->Screen().thanks;
    EXPECT_FALSE(thanks.activeInHierarchy());
    TapStar(2);
    TapControl(*prompts->Screen().submit);
    EXPECT_TRUE(thanks.activeInHierarchy()) << "no thanks at once";
    harness->RunFrames(55);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(thanks.activeInHierarchy()) << "the thanks went before the popup";
    harness->RunFrames(15);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(winScreens, 1);
    EXPECT_TRUE(harness->Platform().OpenedUrls().empty());
    EXPECT_EQ(prefs->GetInt(RateIngame::keyRate), 0);

    Rate().ShowPopupRateImmediate();
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(thanks.activeInHierarchy());
}

// Stars light up to the one tapped, and showing the popup again starts them unlit.
TEST_F(RatingPromptTest, TheStarsLightUpToTheOneTappedAndStartUnlit) {
    Rate().ShowPopupRateImmediate();
    TapStar(1);
    const auto& images = Rate().popupRate->imageStars;
    const auto& looks = Rate().popupRate->spritesStar;
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->color, looks[i <= 1 ? 1 : 0]) << "star " << i;
    TapControl(*prompts->Screen().notNow);
    Rate().ShowPopupRateImmediate();
    harness->RunFrames(1);
    for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->color, looks[0]);
}

// Opened from the menu, NOT NOW goes back without the win screen and says where it was.
TEST_F(RatingPromptTest, ThePopupFromTheMenuClosesWithoutTheWinScreen) {
    Rate().ShowPopupRateImmediate();
    ASSERT_TRUE(PopupShown());
    TapControl(*prompts->Screen().notNow);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(winScreens, 0);
    EXPECT_FALSE(Rate().isRateImmediate);
    EXPECT_EQ(ParametersOf("rate_notNow"),
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("rate_impression", 1),
                                               AnalyticsParameter::Text("rate_position", "Menu")}));
}

// A desktop cannot open a market:// link: the web store page opens instead, with one log line.
TEST_F(RatingPromptTest, ADesktopOpensTheWebStorePageInstead) {
    harness->Platform().SetCanOpenAppLinks(false);
    std::vector<std::string> lines;
    Orin::Core::OrinLog::SetSink(
        [&](Orin::Core::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Rate().popupRate->GotoLinkGame();
    Orin::Core::OrinLog::SetSink({});
    EXPECT_EQ(harness->Platform().OpenedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                        Application::identifier()}));
    EXPECT_EQ(lines.size(), 1u);
}

// After a trip to the store, the next launch has no popup at all; RATE US goes to the store.
TEST_F(RatingPromptTest, ALaunchAfterTheStoreHasNoPopupAndTheMenuOpensTheStore) {
    prefs->SetInt(RateIngame::keyRate, 1);
    harness.reset();
    harness = std::make_unique<HeadlessHarness>();
    BuildRatedScene();
    SetReached(10);
    Rate().ShowPopupRate();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Rate().popupRate, nullptr);
    EXPECT_EQ(winScreens, 1);
    Rate().ShowPopupRateImmediate();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(harness->Platform().OpenedUrls(),
              (std::vector<std::string>{"market://details?id=" + Application::identifier()}));
}

}  // namespace
}  // namespace testsupport
