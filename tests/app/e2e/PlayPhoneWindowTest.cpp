// The play screen in a phone's window (390 x 844 points): fourteen tubes stand in three rows, and
// neither a lifted tube, the dead-end banner nor the win card's tips cover anything else. With
// WS_SCREENSHOT_DIR set, the frames are kept as the phone pictures in docs/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/HintControls.h"
#include "app/screens/WinScreen.h"
#include "engine/Engine.h"
#include "engine/UIElement.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

struct ScreenRect {
    float left, top, right, bottom;
    bool Inside(const ScreenRect& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top &&
               bottom <= outer.bottom;
    }
};

class PlayPhoneWindowTest : public PlayScreenFixture {
protected:
    // Past the first levels, whose tutorial hand points at the tubes on purpose.
    void SetUp() override {
        windowSize = {390, 844};
        RecordFixture::SetUp();
        playerData->Data().SetMaxLevelReached(4);
        playerData->Data().SetCurrentLevel(4);
        Open(nullptr);
    }
    static std::optional<std::filesystem::path> Picture(const char* name) {
        const char* folder = std::getenv("WS_SCREENSHOT_DIR");
        if (!folder) return std::nullopt;
        return std::filesystem::path(folder) / name;
    }
    HintControls& Controls() const {
        return *rig->GetEngine().LiveComponents<HintControls>().front();
    }
    WinScreen& Win() const { return *rig->GetEngine().LiveComponents<WinScreen>().front(); }

    // Twelve colours, two units each in two tubes, and two empty tubes: a full three-row level.
    void DealFourteen() {
        Draw({{{0, 2}, {1, 2}},
              {{2, 2}, {3, 2}},
              {{4, 2}, {5, 2}},
              {{6, 2}, {7, 2}},
              {{8, 2}, {9, 2}},
              {{10, 2}, {11, 2}},
              {{1, 2}, {0, 2}},
              {{3, 2}, {2, 2}},
              {{5, 2}, {4, 2}},
              {{7, 2}, {6, 2}},
              {{9, 2}, {8, 2}},
              {{11, 2}, {10, 2}},
              {},
              {}});
    }
    // What each tube shows low in its liquid and on its wall, in reading order.
    std::vector<SDL_Color> TubePixels(std::size_t except) {
        std::vector<SDL_Color> seen;
        for (std::size_t i = 0; i < TubeCount(); ++i) {
            if (i == except) continue;
            seen.push_back(rig->PixelAt(LiquidPoint(TubeAt(i), 0.5f)));
            seen.push_back(rig->PixelAt(WallPoint(TubeAt(i))));
        }
        return seen;
    }
    static void ExpectSame(const std::vector<SDL_Color>& before,
                           const std::vector<SDL_Color>& after) {
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto near = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 6; };
            EXPECT_TRUE(near(before[i].r, after[i].r) && near(before[i].g, after[i].g) &&
                        near(before[i].b, after[i].b))
                << "point " << i << " was " << Describe(before[i]) << ", now "
                << Describe(after[i]);
        }
    }
    ScreenRect OnScreenRect(const GameObject& object) const {
        const Vector2 centre = PlayScreen::ScreenCentre(object);
        const float scale = std::fabs(object.lossyScale().y);
        const Vector2 half = object.Get<UIElement>()->size * (scale / 2);
        return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
    }
};

TEST_F(PlayPhoneWindowTest, ALiftedLowerRowTubeCoversNoOtherTube) {
    DealFourteen();
    WaitForTheFadeIn();
    const std::size_t lifted = 11;  // the bottom row's last tube but the empty ones
    const std::vector<SDL_Color> before = TubePixels(lifted);
    ClickTube(lifted);
    rig->RunFrames(30);
    ASSERT_EQ(TubeAt(lifted).tubeMovement->State(), TubeMovementState::Active);
    Run(2, Picture("phone-lifted-tube.png"));
    ExpectSame(before, TubePixels(lifted));
    // The lifted glass is still in the window: its liquid's top is drawn where it went.
    const Vector2 top = rig->GetEngine().Camera().WorldToScreen(LiquidPoint(TubeAt(lifted), 3.5f),
                                                                rig->Platform().ScreenWidth(),
                                                                rig->Platform().ScreenHeight());
    EXPECT_GT(top.y, 0);
    EXPECT_LT(top.y, rig->Platform().ScreenHeight());
}

TEST_F(PlayPhoneWindowTest, TheDeadEndBannerCoversNoTube) {
    DrawFourteenInADeadEnd();
    WaitForTheFadeIn();
    for (int i = 0; i < 2000 && !Controls().BannerShown(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(Controls().BannerShown());
    // The banner's room is reserved before it shows, so the tubes stand where they will stay.
    rig->RunFrames(30);
    Run(2, Picture("phone-dead-end-banner.png"));
    const ScreenRect banner = OnScreenRect(*Controls().Banner());
    for (std::size_t i = 0; i < TubeCount(); ++i) {
        for (const Vector2 world : {LiquidPoint(TubeAt(i), 0.5f), WallPoint(TubeAt(i))}) {
            const Vector2 at = rig->GetEngine().Camera().WorldToScreen(
                world, rig->Platform().ScreenWidth(), rig->Platform().ScreenHeight());
            const bool under = at.x > banner.left && at.x < banner.right && at.y > banner.top &&
                               at.y < banner.bottom;
            EXPECT_FALSE(under) << "tube " << i << " under the banner at " << at.x << ", " << at.y;
        }
    }
}

TEST_F(PlayPhoneWindowTest, TheWinCardHoldsItsTips) {
    WinAOnePourLevel();
    rig->RunFrames(60);
    Run(2, Picture("phone-win-card.png"));
    const GameObject& card = *Win().Panel()->FindChild("Card");
    const ScreenRect cardRect = OnScreenRect(card);
    const ScreenRect window{0, 0, static_cast<float>(rig->Platform().ScreenWidth()),
                            static_cast<float>(rig->Platform().ScreenHeight())};
    EXPECT_TRUE(cardRect.Inside(window));
    const GameObject* tips = card.FindChild("PromotionTexts");
    ASSERT_NE(tips, nullptr);
    int shown = 0;
    for (const GameObject* tip : tips->children()) {
        if (!tip->activeInHierarchy()) continue;
        ++shown;
        const ScreenRect r = OnScreenRect(*tip);
        EXPECT_TRUE(r.Inside(cardRect)) << tip->name() << " [" << r.left << ", " << r.top << ", "
                                        << r.right << ", " << r.bottom << "]";
    }
    EXPECT_GT(shown, 0) << "a tip shows on the card";
}

}  // namespace
}  // namespace testsupport
