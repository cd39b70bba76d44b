// A pour as the player sees it: the stream falling through the air from the giver's lip into the
// receiver, and the tilted glass kept on screen when the receiver stands at the end of a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "playfield/tube/PourStream.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayPourTest : public PlayScreenFixture {
protected:
    // Runs a pour frame by frame, calling `during` while its stream plays; both tubes are clicked.
    template <typename F>
    void Pour(std::size_t from, std::size_t to, F during) {
        ClickTube(from);
        ClickTube(to);
        const PourStream& stream = *TubeAt(from).gameObject().Get<PourStream>();
        int played = 0;
        for (int i = 0; i < 900 && !AllIdle(); ++i) {
            rig->RunFrames(1);
            if (!stream.IsPlaying()) continue;
            ++played;
            during(stream);
        }
        EXPECT_GT(played, 0) << "the stream played";
        ASSERT_TRUE(AllIdle());
    }
    float RimOf(const Tube& tube) const {
        const TubeView& view = *tube.tubeView;
        return std::max(view.normalTopLeft->position().y, view.normalTopRight->position().y);
    }
    // How far a tube's glass sticks out of the window's sides, in pixels.
    float Overflow(const Tube& tube) {
        float out = 0;
        const int width = rig->Platform().ScreenWidth();
        const int height = rig->Platform().ScreenHeight();
        for (Vector2 p : tube.gameObject().Get<TubeRenderer>()->WorldOutline()) {
            const float x = rig->Camera().WorldToScreen(p, width, height).x;
            out = std::max({out, -x, x - static_cast<float>(width)});
        }
        return out;
    }
};

TEST_F(PlayPourTest, TheStreamFallsThroughTheAirIntoTheReceiver) {
    Draw({{{0, 3}}, {{2, 4}}, {}});
    WaitForTheFadeIn();
    const SDL_Color liquid = Colour(0);
    int seen = 0, arrived = 0;
    // Frames, once it has arrived, in which the head stayed above the liquid without falling
    // further: frames, not seconds, as this backend's frames take as long as the machine makes
    // them.
    int hung = 0;
    float lastHead = 0;
    Pour(0, 2, [&](const PourStream& stream) {
        const float rim = RimOf(TubeAt(2));
        ASSERT_GT(stream.Origin().y, rim) << "the lip pours from above the receiver's rim";
        if (stream.Head().y >= rim) return;  // not there yet
        const Vector2 gap{stream.Origin().x, (stream.Origin().y + rim) / 2};
        EXPECT_TRUE(CloseColour(rig->PixelAt(gap), liquid, 12))
            << "between the lip and the rim: " << Describe(rig->PixelAt(gap));
        ++seen;
        if (!TubeAt(0).tubeMovement->ParticleHit()) return;
        // Arrived, it runs on down to the receiver's liquid and shows just above it.
        float units = 0;
        for (const WaterData& layer : *TubeAt(2).waterData()) units += layer.height;
        const float surface = LiquidPoint(TubeAt(2), units).y;
        const bool falling = arrived == 0 || stream.Head().y < lastHead || Time::deltaTime() <= 0;
        lastHead = stream.Head().y;
        ++arrived;
        if (stream.Head().y > surface + 0.1f) {
            if (!falling) ++hung;
            return;
        }
        const Vector2 low{stream.Origin().x, surface + 0.1f};
        EXPECT_TRUE(CloseColour(rig->PixelAt(low), liquid, 12))
            << "just above the liquid: " << Describe(rig->PixelAt(low));
    });
    EXPECT_GT(seen, 5) << "frames in which the stream reached into the receiver";
    ASSERT_GT(arrived, 5);
    EXPECT_EQ(hung, 0) << "frames in which it hung above the liquid";
    EXPECT_EQ(LayersOf(TubeAt(2)), (Layers{{0, 3}}));
}

// A lifted lower-row tube stays under the glass above it, so a click on the lowest visible part
// of that glass pours into it rather than putting the lifted tube down.
TEST_F(PlayPourTest, AClickOnTheGlassAboveALiftedTubePoursIntoIt) {
    WaitForTheFadeIn();
    // Two rows of three: the lower row's first tube stands right under the upper row's first.
    Draw({{{0, 1}}, {{1, 4}}, {{2, 4}}, {{0, 2}}, {{3, 4}}, {{4, 4}}});
    ASSERT_FLOAT_EQ(TubeAt(0).gameObject().position().x, TubeAt(3).gameObject().position().x);
    ClickTube(0);
    for (int i = 0; i < 300 && TubeAt(0).tubeMovement->State() != TubeMovementState::Active; ++i)
        rig->RunFrames(1);
    ASSERT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Active);
    const Vector3 upper = TubeAt(3).gameObject().position();
    const float liftedTop = TubeAt(0).gameObject().position().y + TubeView::MaxWorldGlassHeight();
    ASSERT_LT(liftedTop, upper.y) << "the lifted glass stays under the one above";
    ClickWorld({upper.x, upper.y + 0.3f});
    rig->RunFrames(2);
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Giving)
        << "the click poured instead of putting the lifted tube down";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(3)), (Layers{{0, 3}}));
}

struct EdgeCase {
    const char* name;
    std::size_t from, to;
};

class PourAtTheEdge : public PlayPourTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PourAtTheEdge, KeepsTheTiltedGlassOnScreen) {
    WaitForTheFadeIn();
    for (auto [w, h] : WindowSizes()) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(rig->Platform().Window(), w, h);
        rig->RunFrames(3);
        ASSERT_EQ(rig->Platform().ScreenWidth(), w);
        // Two rows of four: every lower tube stands right under an upper one.
        Draw({{{0, 1}}, {{1, 4}}, {{2, 4}}, {{3, 1}}, {{0, 1}}, {{4, 4}}, {{5, 4}}, {{3, 1}}});
        const std::size_t from = GetParam().from;
        ASSERT_FLOAT_EQ(TubeAt(from).gameObject().position().x,
                        TubeAt(GetParam().to).gameObject().position().x);
        float worst = 0;
        Pour(from, GetParam().to,
             [&](const PourStream&) { worst = std::max(worst, Overflow(TubeAt(from))); });
        EXPECT_LE(worst, 0.5f) << "pixels outside the window";
        EXPECT_EQ(LayersOf(TubeAt(GetParam().to)), (Layers{{static_cast<int>(from % 4), 2}}));
    }
}

// Two glasses fill a portrait window's width: neither tilt side fits, so the lip pours nearer the
// middle of the receiver's mouth, and the stream still lands inside it.
TEST_F(PlayPourTest, TwoBigGlassesKeepTheTiltedOneOnScreen) {
    WaitForTheFadeIn();
    for (auto [w, h] : WindowSizes()) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(rig->Platform().Window(), w, h);
        rig->RunFrames(3);
        for (std::size_t from : {0u, 1u}) {
            SCOPED_TRACE("from " + std::to_string(from));
            const std::size_t to = 1 - from;
            if (from == 0)
                Draw({{{1, 2}, {0, 1}}, {{0, 1}}});
            else
                Draw({{{0, 1}}, {{1, 2}, {0, 1}}});
            float worst = 0;
            Pour(from, to,
                 [&](const PourStream&) { worst = std::max(worst, Overflow(TubeAt(from))); });
            EXPECT_LE(worst, 0.5f) << "pixels outside the window";
            EXPECT_EQ(LayersOf(TubeAt(to)), (Layers{{0, 2}}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, PourAtTheEdge,
                         ::testing::Values(EdgeCase{"LeftEndFromBelow", 0, 4},
                                           EdgeCase{"LeftEndFromAbove", 4, 0},
                                           EdgeCase{"RightEndFromBelow", 3, 7},
                                           EdgeCase{"RightEndFromAbove", 7, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace testsupport
