// The hint and the dead-end banner drawn in the window: the H key and the HINT control light the
// pour up, and a pour into a dead end brings the banner. With WS_SCREENSHOT_DIR set, the frames
// are kept as the pictures in docs/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/HintControls.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "flow/hints/DeadEndWatcher.h"
#include "flow/hints/HintManager.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayHintTest : public PlayScreenFixture {
protected:
    HintControls& Controls() const {
        return *rig->GetEngine().LiveComponents<HintControls>().front();
    }
    HintManager& Hints() const { return *screen->Game().hintManager; }
    void DealIntoADeadEnd() {
        Draw({{{5, 1}, {3, 1}, {5, 1}, {3, 1}},
              {{7, 2}, {3, 1}, {5, 1}},
              {{5, 1}, {7, 1}, {3, 1}, {7, 1}},
              {}});
        playerData->Data().AddCoins(500);
    }
    // The arrow's top, where it crosses between giver and receiver, in window pixels.
    Vector2 ArrowTop() const {
        const SolverMove move = *Hints().ShownHint();
        const Vector3 g = TubeAt(static_cast<std::size_t>(move.from)).gameObject().position();
        const Vector3 r = TubeAt(static_cast<std::size_t>(move.to)).gameObject().position();
        const float height = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
        const Vector2 world{(g.x + r.x) / 2, std::max(g.y, r.y) + height + 0.85f};
        return rig->GetEngine().Camera().WorldToScreen(world, rig->Platform().ScreenWidth(),
                                                       rig->Platform().ScreenHeight());
    }
    void ExpectArrowDrawn() const {
        const Vector2 at = ArrowTop();
        const SDL_Color c =
            rig->Platform().ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(c.r, 200);
        EXPECT_GT(c.g, 170);
        EXPECT_LT(c.b, 160);
    }
    // What the frame shows in each tube's liquid, half a unit up, and at the window's left edge
    // halfway down (the background).
    std::vector<SDL_Color> TubesAndBackground() {
        std::vector<SDL_Color> seen;
        for (std::size_t i = 0; i < TubeCount(); ++i)
            seen.push_back(rig->PixelAt(LiquidPoint(TubeAt(i), 0.5f)));
        seen.push_back(rig->Platform().ReadPixel(4, rig->Platform().ScreenHeight() / 2));
        return seen;
    }
    static std::optional<std::filesystem::path> Picture(const char* name) {
        const char* folder = std::getenv("WS_SCREENSHOT_DIR");
        if (!folder) return std::nullopt;
        return std::filesystem::path(folder) / name;
    }
};

TEST_F(PlayHintTest, TheHKeyLightsUpTheHintedPour) {
    DealIntoADeadEnd();
    WaitForTheFadeIn();
    PushKey(SDLK_h);
    Run(8, Picture("hint.png"));
    ASSERT_TRUE(Hints().ShownHint());
    ExpectArrowDrawn();
}

// The glow and the arrow draw over the playfield, not instead of it: the background, the glass and
// the liquid stay in the frame while a hint shows, on the software renderer's cached path too.
TEST_F(PlayHintTest, TheTubesAndTheBackgroundStayInTheFrameWhileAHintShows) {
    DealIntoADeadEnd();
    WaitForTheFadeIn();
    rig->RunFrames(2);
    const std::vector<SDL_Color> before = TubesAndBackground();
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        if (TubeAt(i).waterData()->empty()) continue;
        ASSERT_TRUE(CloseColour(before[i], Colour(TubeAt(i).waterData()->front().colorId), 12))
            << "tube " << i << " before the hint: " << Describe(before[i]);
    }
    PushKey(SDLK_h);
    Run(4);
    ASSERT_TRUE(Hints().ShownHint());
    ExpectArrowDrawn();
    const std::vector<SDL_Color> during = TubesAndBackground();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(CloseColour(during[i], before[i], 12))
            << (i + 1 < before.size() ? "tube " + std::to_string(i) : std::string("background"))
            << ": " << Describe(during[i]) << " while the hint shows, " << Describe(before[i])
            << " before";
}

// While the level fades in, the cover hides the playfield, the hint's glow included: a hint asked
// for at once must not light up over a black screen.
TEST_F(PlayHintTest, TheFadeInCoverHidesTheHintAsItHidesTheTubes) {
    DealIntoADeadEnd();
    GameObject* fade = rig->GetEngine().Find("FadeSceneGamePlay");
    ASSERT_TRUE(fade && fade->activeSelf());
    const SDL_Color cover = rig->Platform().ReadPixel(4, rig->Platform().ScreenHeight() / 2);
    PushKey(SDLK_h);
    Run(2);
    ASSERT_TRUE(fade->activeSelf()) << "still fading in";
    ASSERT_TRUE(Hints().ShownHint());
    const Vector2 at = ArrowTop();
    const SDL_Color arrow =
        rig->Platform().ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(CloseColour(arrow, cover, 12))
        << "under the arrow: " << Describe(arrow) << ", the cover: " << Describe(cover);
}

TEST_F(PlayHintTest, TheHintControlAsksForTheHint) {
    DealIntoADeadEnd();
    const double coins = playerData->Data().Coins();
    WaitForTheFadeIn();
    ClickControl(*Controls().HintButton());
    rig->RunFrames(2);
    ASSERT_TRUE(Hints().ShownHint());
    EXPECT_EQ(playerData->Data().Coins(), coins - Hints().hintCost);
    ExpectArrowDrawn();
}

TEST_F(PlayHintTest, APourIntoADeadEndBringsTheBanner) {
    DealIntoADeadEnd();
    WaitForTheFadeIn();
    ClickTube(2);
    ClickTube(3);
    ASSERT_TRUE(Settle());
    for (int i = 0; i < 2000 && !Controls().BannerShown(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(Controls().BannerShown());
    Run(4, Picture("dead-end-banner.png"));
    EXPECT_TRUE(Controls().BannerShown());
}

// On a full playfield the banner still covers no tube: the camera leaves room for it while it
// shows, so a press meant for a tube lifts that tube instead of pressing the banner's buttons.
TEST_F(PlayHintTest, TheBannerLeavesEveryTubeFreeToTap) {
    DrawFourteenInADeadEnd();
    WaitForTheFadeIn();
    for (int i = 0; i < 2000 && !Controls().BannerShown(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(Controls().BannerShown());
    rig->RunFrames(2);
    const GameObject& banner = *Controls().Banner();
    const Vector2 centre = PlayScreen::ScreenCentre(banner);
    const float scale = std::fabs(screen->Canvas()->localScale().y);
    const Vector2 half = banner.Get<UIElement>()->size * (scale / 2);
    for (std::size_t i = 0; i < TubeCount(); ++i) {
        const Vector2 at = rig->GetEngine().Camera().WorldToScreen(*screen->TubeTapPoint(i),
                                                                   rig->Platform().ScreenWidth(),
                                                                   rig->Platform().ScreenHeight());
        const bool inside =
            std::fabs(at.x - centre.x) < half.x && std::fabs(at.y - centre.y) < half.y;
        EXPECT_FALSE(inside) << "tube " << i << " under the banner at " << at.x << ", " << at.y;
    }
    ClickTube(12);
    EXPECT_NE(TubeAt(12).tubeMovement->State(), TubeMovementState::Idle) << "the tap lifts it";
    EXPECT_EQ(TubeCount(), 14u) << "no restart";
}

// The "Tell me when I'm stuck" row in the settings card: on by default, a click turns it off in
// the preference store at once, and the next scene starts with it off and its watcher idle.
TEST_F(PlayHintTest, TheStuckToggleIsAStoredPreference) {
    prefs = std::make_unique<PlayerPrefs>(folder);
    Open(prefs.get());
    OpenSettingsFromTheMenu();
    ASSERT_TRUE(screen->SettingsOpen());
    UIToggle* stuck = Controls().StuckToggle();
    ASSERT_NE(stuck, nullptr);
    EXPECT_TRUE(stuck->isOn());
    EXPECT_TRUE(screen->Game().deadEndWatcher->watching);
    ClickControl(stuck->gameObject());
    EXPECT_FALSE(stuck->isOn());
    EXPECT_FALSE(screen->Game().deadEndWatcher->watching);
    EXPECT_EQ(PlayerPrefs(folder).GetInt(DeadEndWatcher::EnabledKey, -5), 0) << "on disk at once";

    Open(prefs.get());
    EXPECT_FALSE(Controls().StuckToggle()->isOn());
    EXPECT_FALSE(screen->Game().deadEndWatcher->watching);
}

}  // namespace
}  // namespace testsupport
