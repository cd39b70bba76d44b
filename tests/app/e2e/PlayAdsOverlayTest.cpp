// The local ad network's ads in the window: when a full-screen ad can be closed, the reward's
// countdown, and the card and banner taken by presses and keys.
#include <gtest/gtest.h>

#include "app/AdOverlayViewPanel.h"
#include "engine/Screen.h"
#include "engine/UIElement.h"
#include "flow/LevelSpawner.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

// Plays fake ads through the overlay and checks when they end, when they may be closed and what
// they hold back from the game beneath. The fake session reports a fixed kind and length and
// records the calls it receives, which the tests read afterwards. The timing test advances a view
// by hand with no window; the others present through the fixture's ads and run frames before
// looking at the panel or sending the next input.
class FakeSession : public IAdOverlaySession {
public:
    FakeSession(Kind kind, float seconds) : kind_(kind), seconds_(seconds) {}
    Kind AdKind() const override { return kind_; }
    const std::string& AdUnitId() const override { return id_; }
    bool IsTestAd() const override { return true; }
    float Seconds() const override { return seconds_; }
    // Counted rather than flagged, so that a second call for the same ad would show.
    void ReachedEnd() override { ++ends; }
    void Close() override { closed = true; }
    bool Closed() const override { return closed; }

    int ends = 0;
    bool closed = false;

private:
    Kind kind_;
    float seconds_;
    std::string id_ = "unit";
};

// The session lasts seconds and the view is advanced by shownFor in total. canClose is also the
// expected outcome of trying to close.
struct TimingCase {
    const char* name;
    IAdOverlaySession::Kind kind;
    float seconds;
    float shownFor;
    bool canClose;
    int ends;
};

TEST(AdOverlayViewTiming, TheCloseButtonAndTheRewardFollowTheClock) {
    using K = IAdOverlaySession::Kind;
    // The wait's bound is inclusive: 2.9 of 3 seconds refuses and 3.0 allows. In the last row each
    // of the four steps is 5 seconds, so the first already reaches the end and the other three
    // must not report it again.
    const TimingCase cases[] = {
        {"interstitial still waiting", K::Interstitial, 3, 2.9f, false, 0},
        {"interstitial after its wait", K::Interstitial, 3, 3.0f, true, 0},
        {"reward closable early, unearned", K::Rewarded, 5, 1.0f, true, 0},
        {"reward at its end", K::Rewarded, 5, 5.0f, true, 1},
        {"reward long after, earned once", K::Rewarded, 5, 20.0f, true, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdOverlayView view;
        auto session = std::make_shared<FakeSession>(c.kind, c.seconds);
        view.Present(session);
        // In several steps, so the reward is seen to be given only once.
        for (int i = 0; i < 4; ++i) view.Advance(c.shownFor / 4);
        EXPECT_EQ(view.CanClose(), c.canClose);
        EXPECT_EQ(session->ends, c.ends);
        // Called even when closing isn't allowed yet: the session must then stay open and remain
        // the current one.
        view.CloseCurrent();
        EXPECT_EQ(session->closed, c.canClose);
        EXPECT_EQ(view.Current() == nullptr, c.canClose);
    }
}

class PlayAdsOverlayTest : public PlayScreenFixture {
protected:
    // Looked up afresh on each call; front() needs at least one live panel.
    AdOverlayViewPanel& Panel() {
        return *rig->GetEngine().LiveComponents<AdOverlayViewPanel>().front();
    }
};

TEST_F(PlayAdsOverlayTest, AFullScreenAdCoversThePlayAndClosesByItsButton) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    // With a length of zero the reward is due and the close button is up within the two frames run
    // below.
    auto session = std::make_shared<FakeSession>(IAdOverlaySession::Kind::Rewarded, 0);
    ads.Present(session);
    rig->RunFrames(2);
    ASSERT_TRUE(Panel().FullScreen()->activeSelf());
    EXPECT_EQ(session->ends, 1);
    // The backdrop is the screen and no larger: each pixel past it costs the picture's memory.
    const float scale = Panel().gameObject().parent()->localScale().y;
    // The size is in the canvas's local units, so it is multiplied by the parent's scale to
    // compare with screen pixels, to within one pixel.
    const Vector2 backdrop = Panel().FullScreen()->Get<UIElement>()->size;
    EXPECT_NEAR(backdrop.x * scale, static_cast<float>(Screen::width()), 1.0f);
    EXPECT_NEAR(backdrop.y * scale, static_cast<float>(Screen::height()), 1.0f);

    // A press on a tube lands on the ad, not the tube.
    const Vector3 at = TubeAt(0).gameObject().position();
    ClickWorld({at.x, at.y + PlayScreen::TapHeight});
    rig->RunFrames(3);
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);

    ASSERT_TRUE(Panel().CloseButton()->activeInHierarchy());
    ClickControl(*Panel().CloseButton());
    EXPECT_TRUE(session->closed);
    EXPECT_FALSE(Panel().FullScreen()->activeSelf());
}

// Keys reach the game only as presses do: not while a full-screen ad is up. Escape works the
// ad's close button once it shows, and the panel underneath waits for its own Escape.
TEST_F(PlayAdsOverlayTest, AFullScreenAdTakesTheKeysAndEscapeClosesItOnceItMay) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    // Keys 1 and 2 make a pour before any ad is up, so that an undo slipping past the ad would
    // visibly change the first tube.
    PushKey(SDLK_1);
    Run(3);
    PushKey(SDLK_2);
    Run(3);
    ASSERT_TRUE(Settle());
    const Layers poured = LayersOf(TubeAt(0));
    const LevelEntry* dealt = screen->Game().levelSpawner->CurrentLevelEntry().get();
    // Opened under the ad to give Escape a second layer that it could wrongly close.
    screen->OpenSettings();

    // A wait of a million seconds can't run out in the few frames of this test.
    auto waiting = std::make_shared<FakeSession>(IAdOverlaySession::Kind::Interstitial, 1e6f);
    ads.Present(waiting);
    Run(2);
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_z, SDLK_r, SDLK_1, SDLK_KP_2}) {
        PushKey(key);
        Run(3);
    }
    // Undo with the modifier held is tried separately, since the loop pushes its keys bare.
    PushKey(SDLK_z, KMOD_LCTRL);
    Run(3);
    EXPECT_FALSE(waiting->closed) << "its close button is not up yet";
    EXPECT_TRUE(screen->SettingsOpen());
    EXPECT_EQ(LayersOf(TubeAt(0)), poured) << "no undo";
    EXPECT_EQ(screen->Game().levelSpawner->CurrentLevelEntry().get(), dealt) << "no restart";
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);

    // The same kind of ad with no wait, so the only difference from the first is that it may be
    // closed.
    auto closable = std::make_shared<FakeSession>(IAdOverlaySession::Kind::Interstitial, 0);
    ads.Present(closable);
    Run(2);
    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_TRUE(closable->closed);
    EXPECT_FALSE(Panel().FullScreen()->activeSelf());
    EXPECT_TRUE(screen->SettingsOpen()) << "one Escape, one layer";

    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_FALSE(screen->SettingsOpen());
    // The key that was ignored under the ad now restores the layers dealt at the start, so the
    // pour stayed undoable throughout.
    PushKey(SDLK_z);
    Run(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{0, 2}, {1, 2}})) << "with the ad gone, Z undoes";
}

TEST_F(PlayAdsOverlayTest, TheBannerTakesItsTapAndLiftsTheControls) {
    GameObject& bar = *screen->Canvas()->FindChild("BottomBar");
    // Screen y grows downwards, so a lifted bar has a smaller y than this one.
    const float barBefore = PlayScreen::ScreenCentre(bar).y;
    int taps = 0;
    // The callback holds a reference to the local counter, so taps must land while this test is
    // still running.
    ads.ShowBanner("banner", true, [&taps] { ++taps; });
    rig->RunFrames(2);
    ASSERT_TRUE(Panel().Banner()->activeSelf());
    EXPECT_LT(PlayScreen::ScreenCentre(bar).y, barBefore);
    ClickControl(*Panel().Banner());
    EXPECT_EQ(taps, 1);

    ads.HideBanner();
    rig->RunFrames(2);
    EXPECT_FALSE(Panel().Banner()->activeSelf());
    // Hiding the banner must give back the exact starting height, not just lower the bar.
    EXPECT_FLOAT_EQ(PlayScreen::ScreenCentre(bar).y, barBefore);
}

}  // namespace
}  // namespace testsupport
