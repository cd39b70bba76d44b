// The seasonal offer through taps on the real gameplay scene: five watched videos grant the combo
// on offer (unlocked and selected), the video button's five-second lock, and the fourth grant
// hiding the icon for good, across a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/UIText.h"
#include "persistence/GDPRManager.h"
#include "shop/IconBtnHalloween.h"
#include "shop/PopupHalloween.h"
#include "support/OfferScreensFixture.h"

using namespace testsupport;

namespace {

// Two stored counters drive the offer. This one counts the grants and doubles as the index of the
// combo on offer: 0 is the pumpkin pair, 3 the star pair, and 4 means nothing is left to offer.
constexpr const char* Granted = "keyIndexTheme";
// Videos watched towards the next grant. It runs from 0 to 4, and the fifth video puts it back to
// 0 while Granted rises by one.
constexpr const char* Videos = "keyNumVideo";

// Each test stores its starting prefs, builds the scene, and then acts through taps and the
// callbacks of a fake ad. Results are read in three places that have to agree: the stored
// counters, the player record with its unlocked and current ids, and the labels and visibility of
// the popup and icon.
class SeasonalOfferTest : public OfferScreensFixture {
protected:
    void SetUp() override {
        OfferScreensFixture::SetUp();
        // This assignment replaces the whole list, so a test that needs more stored values appends
        // to it afterwards and before Build(), which keeps the consent answer.
        storedPrefs = {{"GDPRConsent", 1}};  // answered on an earlier launch
    }

    PopupHalloween& Popup() const { return *offers.seasonal.popup; }
    GameObject& Icon() const { return screen->SeasonalIcon()->gameObject(); }
    // Two labels are matched by name, and any other argument reads the video counter.
    std::string Shown(const char* label) const {
        const std::string what = label;
        const UIText* text = what == "NameTube" ? Popup()._nameTube
                             : what == "NameBg" ? Popup()._nameBg
                                                : Popup()._numVideo;
        return text->text;
    }

    // A tap on the video button with a video ready, watched to its reward; then the lock runs
    // out while the popup stays open.
    void WatchVideo() {
        VideoReady();
        // Looked up after VideoReady(), so that the count below and the callbacks belong to the ad
        // the tap is about to show.
        FakeAd& ad = sdk.Video();
        const int shows = ad.shows;
        Press(*offers.seasonal.watchButton);
        ASSERT_EQ(ad.shows, shows + 1) << "the tap asked for a video";
        // The reward arrives between opening and closing. Without that middle call the video
        // counts for nothing, as the lock test shows.
        ad.video.opening();
        ad.video.userEarnedReward({"reward", 1});
        ad.video.closed();
        harness->RunFrames(2);
        // 310 frames at 60 a second is just over five seconds. Without this wait the next call's
        // tap would fall within the lock and ask for no video.
        harness->RunFrames(60 * 5 + 10);
    }

    // Combo k is theme 12 + k with tube skin 8 + k, so combo 3 is theme 15 and skin 11. The one
    // flag covers both unlocked and current: false demands that the pair is still locked and not
    // in use, so it does not fit a combo that was granted and later swapped for another.
    void ExpectCombo(int k, bool selected) {
        const PlayerData& record = playerData->Data();
        EXPECT_EQ(record.IsThemeUnlocked(12 + k), selected);
        EXPECT_EQ(record.IsTubeSkinUnlocked(8 + k), selected);
        EXPECT_EQ(record.CurrentThemeId() == 12 + k, selected);
        EXPECT_EQ(record.CurrentTubeSkinId() == 8 + k, selected);
    }
};

TEST_F(SeasonalOfferTest, FiveWatchedVideosGrantTheComboOnOfferAndTheNextIsOffered) {
    Build();
    ASSERT_TRUE(Icon().activeInHierarchy());
    Press(Icon());
    ASSERT_TRUE(Popup().Shown());
    EXPECT_EQ(Shown("NameTube"), texts.Get("seasonal.tube.pumpkin"));
    EXPECT_EQ(Shown("NameBg"), texts.Get("seasonal.bg.pumpkin"));
    EXPECT_EQ(Shown("NumVideo"), "0");
    const std::vector<std::string> opened = EventNames();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "screen_view_popup_halloween"), opened.end());

    // The first four videos may move only the counter: no grant, no unlock, and the popup stays
    // open for the next tap.
    for (int watched = 1; watched <= 4; ++watched) {
        SCOPED_TRACE("video " + std::to_string(watched));
        WatchVideo();
        EXPECT_EQ(Pref(Videos), watched);
        EXPECT_EQ(Shown("NumVideo"), std::to_string(watched));
        EXPECT_EQ(Pref(Granted), 0);
        ExpectCombo(0, false);
        EXPECT_TRUE(Popup().Shown());
    }
    // Emptied here so that the theme_halloween event found below can come only from the fifth
    // video.
    analytics->Clear();
    WatchVideo();
    EXPECT_EQ(Pref(Videos), 0);
    EXPECT_EQ(Pref(Granted), 1);
    ExpectCombo(0, true);
    EXPECT_FALSE(Popup().Shown()) << "the grant closes the popup";
    // The tubes and the background follow the record at once.
    EXPECT_EQ(game.tubeSkinManager->GetCurrentSkin().normalView, "tube_pumpkin");
    EXPECT_EQ(game.themeManager->GetCurrentTheme().sprite, "bg_pumpkin");
    // The event carries the combo's index as the name of its single parameter. It is the index
    // before the grant, 0, although the stored count already reads 1.
    bool reported = false;
    for (const auto& event : analytics->Events())
        if (event.name == "theme_halloween" && event.parameters.size() == 1 &&
            event.parameters[0].name == "0")
            reported = true;
    EXPECT_TRUE(reported) << "the grant of combo 0 by video";

    // The icon outlives the grant, and the same popup now offers combo 1 with its count starting
    // over.
    Press(Icon());
    ASSERT_TRUE(Popup().Shown());
    EXPECT_EQ(Shown("NameTube"), texts.Get("seasonal.tube.ghost"));
    EXPECT_EQ(Shown("NumVideo"), "0");
    EXPECT_TRUE(Icon().activeInHierarchy());
}

TEST_F(SeasonalOfferTest, TheVideoButtonTakesOneRequestInFiveSeconds) {
    Build();
    ASSERT_TRUE(offers.OpenSeasonalOffer());
    VideoReady();
    FakeAd& first = sdk.Video();
    Press(*offers.seasonal.watchButton);
    ASSERT_EQ(first.shows, 1);
    // Closed before its reward: nothing counts.
    first.video.opening();
    first.video.closed();
    harness->RunFrames(2);
    EXPECT_EQ(Pref(Videos), 0);
    VideoReady();
    FakeAd& second = sdk.Video();
    // Compared as a difference, since the second request may be served by the same ad object as
    // the first.
    const int before = second.shows;
    // The waits add up: 60 frames, then 240 - 60 = 180 more, so the taps land about one and four
    // seconds after the first request.
    for (const int at : {60, 4 * 60}) {
        SCOPED_TRACE(std::to_string(at) + " frames after the request");
        harness->RunFrames(at - (at == 60 ? 0 : 60));
        Press(*offers.seasonal.watchButton);
        EXPECT_EQ(second.shows, before) << "within the lock";
    }
    // 240 + 70 = 310 frames, past the 300 of the lock. The refused tap at 240 did not start a new
    // lock, or this one would be refused too.
    harness->RunFrames(60 + 10);
    Press(*offers.seasonal.watchButton);
    EXPECT_EQ(second.shows, before + 1) << "the lock has run out";
}

TEST_F(SeasonalOfferTest, TheFourthGrantHidesTheIconForGoodAcrossARestart) {
    // One video short of the last grant: the next makes 4 + 1 = 5 and hands out combo 3, raising
    // the grant count from 3 to 4.
    storedPrefs.push_back({Granted, 3});
    storedPrefs.push_back({Videos, 4});
    Build();
    harness->RunFrames(10);
    ASSERT_TRUE(Icon().activeInHierarchy());
    EXPECT_TRUE(screen->SeasonalIcon()->Shaking());
    EXPECT_TRUE(offers.SeasonalOfferLasts());
    Press(Icon());
    ASSERT_TRUE(Popup().Shown());
    EXPECT_EQ(Shown("NameTube"), texts.Get("seasonal.tube.star"));
    WatchVideo();
    EXPECT_EQ(Pref(Granted), 4);
    ExpectCombo(3, true);
    EXPECT_FALSE(Icon().activeInHierarchy());
    EXPECT_FALSE(offers.SeasonalOfferLasts());
    EXPECT_FALSE(offers.OpenSeasonalOffer()) << "there is no fifth combo to show";
    EXPECT_FALSE(Popup().Shown());

    // From here on the hidden icon has to follow from what was stored, not from the state the
    // screen was left in.
    Restart();
    harness->RunFrames(2);
    EXPECT_EQ(Pref(Granted), 4);
    ExpectCombo(3, true);
    EXPECT_FALSE(Icon().activeInHierarchy());
    EXPECT_FALSE(screen->SeasonalIcon()->Shaking());
    // A hidden icon rests at its normal size and is not caught partway through a shake.
    EXPECT_EQ(Icon().localScale().x, 1.0f);
    EXPECT_FALSE(offers.OpenSeasonalOffer());
    EXPECT_FALSE(Popup().Shown());
}

}  // namespace
