// The hint and the dead-end banner drawn in the window: the H key and the HINT control light the
// pour up, and a pour into a dead end brings the banner. With WS_SCREENSHOT_DIR set, the frames
// are kept as the pictures in docs/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/HintControls.h"
#include "engine/Engine.h"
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
    static std::optional<std::filesystem::path> Picture(const char* name) {
        const char* folder = std::getenv("WS_SCREENSHOT_DIR");
        if (!folder) return std::nullopt;
        return std::filesystem::path(folder) / name;
    }
};

TEST_F(PlayHintTest, TheHKeyLightsUpTheHintedPour) {
    DealIntoADeadEnd();
    PushKey(SDLK_h);
    Run(8, Picture("hint.png"));
    ASSERT_TRUE(Hints().ShownHint());
    ExpectArrowDrawn();
}

TEST_F(PlayHintTest, TheHintControlAsksForTheHint) {
    DealIntoADeadEnd();
    const double coins = playerData->Data().Coins();
    ClickControl(*Controls().HintButton());
    rig->RunFrames(2);
    ASSERT_TRUE(Hints().ShownHint());
    EXPECT_EQ(playerData->Data().Coins(), coins - Hints().hintCost);
    ExpectArrowDrawn();
    Run(4, Picture("hint-control.png"));
}

TEST_F(PlayHintTest, APourIntoADeadEndBringsTheBanner) {
    DealIntoADeadEnd();
    ClickTube(2);
    ClickTube(3);
    ASSERT_TRUE(Settle());
    for (int i = 0; i < 2000 && !Controls().BannerShown(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(Controls().BannerShown());
    Run(4, Picture("dead-end-banner.png"));
    EXPECT_TRUE(Controls().BannerShown());
}

}  // namespace
}  // namespace testsupport
