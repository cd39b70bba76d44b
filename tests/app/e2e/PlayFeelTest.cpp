// The feel of the play screen in its window: the fade cover over a tube lifted during the fade,
// the stream's splash and the win's confetti in the pixels (kept as the docs' strips of frames),
// and the reduce-motion toggle, off by default and kept in the preference store.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ScreenCover.h"
#include "engine/Feel.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UIToggle.h"
#include "flow/GameStateManager.h"
#include "playfield/feel/ConfettiBurst.h"
#include "playfield/tube/PourStream.h"
#include "support/FrameStrip.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayFeelTest : public PlayScreenFixture {
protected:
    void TearDown() override {
        PlayScreenFixture::TearDown();
        Feel::SetReduceMotion(false);
        Feel::SetSystemReducesMotion(false);
    }
    // Frames of the game's time, one kept every `every` seconds while `going` holds.
    template <typename Going, typename Each>
    void Film(FrameStrip& strip, double every, Going going, Each each) {
        double next = Time::time();
        for (int i = 0; i < 20000 && going(); ++i) {
            rig->RunFrames(1);
            each();
            if (Time::time() < next) continue;
            strip.Add(rig->Platform());
            next += every;
        }
    }
    void Keep(const FrameStrip& strip, const std::string& name) {
        for (const auto& docs : DocsFolders()) strip.Write(docs / name, 6);
    }
    // Whether a pixel is a palette colour in light or in shade (a piece turning over darkens).
    static bool ShadeOf(SDL_Color seen, SDL_Color c) {
        const float sr = seen.r, sg = seen.g, sb = seen.b, cr = c.r, cg = c.g, cb = c.b;
        const float norm = cr * cr + cg * cg + cb * cb;
        if (norm < 1) return false;
        const float k = (sr * cr + sg * cg + sb * cb) / norm;
        if (k < 0.4f || k > 1.03f) return false;
        return std::fabs(sr - k * cr) < 6 && std::fabs(sg - k * cg) < 6 &&
               std::fabs(sb - k * cb) < 6;
    }
    // Sampled pixels of the upper half of the window in one of the palette's colours.
    int PaletteSpots() {
        std::vector<SDL_Color> palette;
        for (int id = 0; id < 12; ++id) palette.push_back(Colour(id));
        const int width = rig->Platform().ScreenWidth();
        const int height = rig->Platform().ScreenHeight();
        int spots = 0;
        for (int y = 0; y < height / 2; y += 4)
            for (int x = 0; x < width; x += 4) {
                const SDL_Color seen = rig->Pixel(x, y);
                for (const SDL_Color& c : palette)
                    if (ShadeOf(seen, c)) {
                        ++spots;
                        break;
                    }
            }
        return spots;
    }
};

TEST_F(PlayFeelTest, TheFadeCoverHidesATubeLiftedDuringTheFade) {
    Draw({{{0, 4}}, {{1, 4}}, {}});
    const GameObject* fade = rig->GetEngine().Find("FadeSceneGamePlay");
    ASSERT_NE(fade, nullptr);
    const ScreenCover& cover = *fade->Get<ScreenCover>();
    ClickTube(0);
    Tube& lifted = TubeAt(0);
    for (int i = 0; i < 200 && lifted.tubeMovement->State() != TubeMovementState::Active; ++i)
        rig->RunFrames(1);
    ASSERT_EQ(lifted.tubeMovement->State(), TubeMovementState::Active);
    // Once the cover starts to clear, the playfield blends into it and the comparison with its
    // colour below would prove nothing.
    ASSERT_FLOAT_EQ(cover.color.a, 1) << "still in the opaque hold";
    const SDL_Color black = ToSdl(cover.color);
    // Tube 0 is lifted and tube 1 at rest. Both hold four units, so a point two units up lies in
    // liquid that would show if the tube were drawn over the cover.
    for (std::size_t i : {0u, 1u}) {
        const SDL_Color seen = rig->PixelAt(LiquidPoint(TubeAt(i), 2));
        EXPECT_TRUE(CloseColour(seen, black, 4)) << "tube " << i << ": " << Describe(seen);
    }
}

TEST_F(PlayFeelTest, AStreamSplashesWhereItLandsFrameByFrame) {
    WaitForTheFadeIn();
    Draw({{{0, 3}}, {{2, 4}}, {}});
    const SDL_Color liquid = Colour(0);
    FrameStrip strip(3);
    int landed = 0, splashes = 0;
    // The window runs on real time: a slow machine shows few frames of a pour, so the layer
    // goes back and forth until enough frames showed it landing.
    for (int pour = 0; pour < 8 && (landed <= 3 || splashes == 0); ++pour) {
        // Even pours go from tube 0 to tube 2 and odd ones bring the same three units back; the
        // full tube 1 stays out of it.
        const std::size_t from = pour % 2 == 0 ? 0 : 2, to = 2 - from;
        const PourStream& stream = *TubeAt(from).gameObject().Get<PourStream>();
        ClickTube(from);
        TubeAt(to).tubeMovement->HandleMouseDown();
        // Only the first pour goes into the kept strip; later ones are filmed into this one, which
        // is dropped.
        FrameStrip unkept(3);
        Film(
            pour == 0 ? strip : unkept, 0.07, [&] { return !AllIdle(); },
            [&] {
                if (!stream.Landed()) return;
                // Counted before the search for a drop, so a landed frame counts even when no drop
                // is found in it.
                ++landed;
                // A drop beside the stream's column, just above where it lands.
                const float h = stream.width / 2;
                const float reach = Feel::Settings().pour.splashRadius;
                // Starts outside the stream's own half width, so the stream can't pass for a drop:
                // with a width of 0.1 the first samples lie 0.08 to either side.
                for (float dx = h + 0.03f; dx <= reach; dx += 0.03f)
                    for (float dy = 0.02f; dy <= reach; dy += 0.03f)
                        for (float side : {-1.0f, 1.0f}) {
                            const Vector2 at{stream.Origin().x + side * dx, stream.Head().y + dy};
                            if (CloseColour(rig->PixelAt(at), liquid, 12)) {
                                ++splashes;
                                // Leaves the callback at the first match, so a frame adds at most
                                // one splash.
                                return;
                            }
                        }
            });
        ASSERT_TRUE(AllIdle());
        EXPECT_EQ(LayersOf(TubeAt(to)), (Layers{{0, 3}}));
    }
    EXPECT_GT(landed, 3) << "frames with the stream at the liquid";
    EXPECT_GT(splashes, 0) << "frames with a drop of the splash in the air";
    Keep(strip, "pour-strip.png");
}

TEST_F(PlayFeelTest, AWinFiresConfettiFromTheSidesThatLeavesNothingBehind) {
    WaitForTheFadeIn();
    Draw({{{1, 3}}, {{1, 1}}, {{2, 4}}});
    const int before = PaletteSpots();
    const ConfettiBurst& confetti = *screen->Game().confetti;
    const GameStateManager& states = *screen->Game().gameStateManager;
    ClickTube(1);
    ClickTube(0);
    FrameStrip strip(3);
    Film(
        strip, 0.12, [&] { return states.CurrentState() != GameState::Over; }, [] {});
    ASSERT_EQ(states.CurrentState(), GameState::Over);
    ASSERT_EQ(confetti.Bursts(), 1);
    int most = 0;
    const double won = Time::time();
    Film(
        strip, 0.12, [&] { return confetti.LivePieces() > 0; },
        [&] {
            if (Time::time() - won < 0.6) most = std::max(most, PaletteSpots());
        });
    EXPECT_GT(most, before + 20) << "pieces in the palette's colours over the upper half";
    rig->RunFrames(2);
    EXPECT_EQ(confetti.LivePieces(), 0u);
    EXPECT_LE(PaletteSpots(), before + 2) << "none left once the burst is over";
    Keep(strip, "win-strip.png");
}

TEST_F(PlayFeelTest, ReduceMotionIsOffByDefaultKeptInTheStoreAndReadByTheNextScene) {
    prefs = std::make_unique<PlayerPrefs>(folder);
    Open(prefs.get());
    EXPECT_FALSE(Feel::ReduceMotion());
    OpenSettingsFromTheMenu();
    ASSERT_TRUE(screen->SettingsOpen());
    ASSERT_NE(screen->MotionToggle(), nullptr);
    EXPECT_FALSE(screen->MotionToggle()->isOn());

    ClickControl(screen->MotionToggle()->gameObject());
    EXPECT_TRUE(Feel::ReduceMotion());
    // A second store built on the same folder reads the file, not the first one's memory, and -5
    // tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs(folder).GetInt(Feel::ReduceMotionKey, -5), 1) << "on disk at once";

    // Clears the flag in memory, so the value seen after reopening can only come from the store.
    Feel::SetReduceMotion(false);
    Open(prefs.get());
    EXPECT_TRUE(Feel::ReduceMotion()) << "the next scene reads what the last one kept";
    OpenSettingsFromTheMenu();
    EXPECT_TRUE(screen->MotionToggle()->isOn());
}

// A system that asks for less motion (a browser's prefers-reduced-motion) turns it on for a
// player who has not chosen; a player's choice wins over it.
TEST_F(PlayFeelTest, TheSystemsWishIsTheDefaultUntilThePlayerChooses) {
    Feel::SetSystemReducesMotion(true);
    prefs = std::make_unique<PlayerPrefs>(folder);
    Open(prefs.get());
    EXPECT_TRUE(Feel::ReduceMotion());
    OpenSettingsFromTheMenu();
    ASSERT_NE(screen->MotionToggle(), nullptr);
    EXPECT_TRUE(screen->MotionToggle()->isOn());
    ClickControl(screen->MotionToggle()->gameObject());
    EXPECT_FALSE(Feel::ReduceMotion());
    Open(prefs.get());
    EXPECT_FALSE(Feel::ReduceMotion()) << "the player's choice is kept over the system's";
}

}  // namespace
}  // namespace testsupport
