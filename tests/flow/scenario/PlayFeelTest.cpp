// The feel around whole games played headless: the win's ticks and confetti (from the pool and
// back), the next level's tubes dropping in, the refused tube's wobble, and reduce motion, which
// skips all of it but none of the play.
#include <gtest/gtest.h>

#include "components/GeneralPool.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "playfield/feel/ConfettiBurst.h"
#include "playfield/feel/ConfettiPiece.h"
#include "playfield/feel/PlayfieldFeel.h"
#include "playfield/tube/TubeTickView.h"
#include "playfield/tube/TubeView.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

// Runs each scenario twice, with full motion and with reduce motion, and expects the same play
// from both while only the first one animates. The fixture turns on drawing, builds the scene and
// then sets the motion switch from the test parameter. The tests sample scales, offsets and
// rotations frame by frame, because the effects are over by the time the scene is at rest. Reduced
// runs expect the end values from the start: ticks at full size, tubes landed, glass upright.
constexpr int Green = 3, Red = 5;

class PlayFeelTest : public PlayFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        harness->Platform().SetDraws(true);  // the confetti is only for a backend that draws
        BuildScene();
        Feel::SetReduceMotion(GetParam());
    }
    void TearDown() override {
        // The switch is static and outlives the fixture, so it is put back here; otherwise a
        // reduced run would carry over into later tests.
        Feel::SetReduceMotion(false);
        PlayFixture::TearDown();
    }
    bool Reduced() const { return GetParam(); }

    // Asks the pool itself by the prototype's id, a second count beside the burst's own
    // LivePieces, so a piece dropped by the burst but not returned would show up.
    int PiecesOutOfThePool() const {
        using Orin::Core::Architecture::Pool::GeneralPool;
        return GeneralPool::Application()
            ->GetActiveMembersCountValueHandle(game.confetti->prototype->PrototypeId())
            .Value();
    }
    // A hidden tick reads as 0 whatever scale it holds, so 0 means not visible yet and a reduced
    // run reads 1 at once.
    float TickScale(std::size_t tube) const {
        const GameObject* tick = TubeAt(tube).gameObject().Get<TubeTickView>()->tick;
        return tick->activeSelf() ? tick->localScale().x : 0.0f;
    }
    // One pour of the second tube into the first wins; the third is sorted from the start.
    void WinOnePourLevel() {
        // Three green plus one make a full tube of 4. RunUntil stops when the state turns to Over,
        // so callers look at the effects from their very beginning.
        Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
        Tap(1);
        Tap(0);
        ASSERT_TRUE(harness->RunUntil([&] { return State() == GameState::Over; }, 2000));
        ASSERT_TRUE(game.gameStateManager->WonFlag());
    }
};

TEST_P(PlayFeelTest, TheWinPopsTheTicksInTurnAndBurstsOnceWithEveryPieceReturned) {
    const int count = Feel::Settings().confetti.count;
    ASSERT_GT(count, 0);
    ASSERT_LE(count, 400) << "a few hundred at most";
    WinOnePourLevel();
    if (Reduced()) {
        // With reduced motion there is no burst to wait for and the ticks are complete at once, so
        // the rest of the test does not apply.
        EXPECT_EQ(game.confetti->Bursts(), 0);
        EXPECT_EQ(PiecesOutOfThePool(), 0);
        EXPECT_EQ(TickScale(0), 1);
        EXPECT_EQ(TickScale(2), 1);
        return;
    }
    EXPECT_EQ(game.confetti->Bursts(), 1);
    EXPECT_EQ(game.confetti->LivePieces(), static_cast<std::size_t>(count));
    EXPECT_EQ(PiecesOutOfThePool(), count);
    // The first completed tube pops first; the second waits its turn.
    harness->RunFrames(2);
    EXPECT_GT(TickScale(0), 0);
    EXPECT_EQ(TickScale(2), 0);
    bool overshot = false;
    // Runs until the last piece is gone, with 600 frames as a limit so a stuck piece fails the
    // checks below instead of hanging. The overshoot lasts only a few frames, so it is looked for
    // in each one.
    for (int i = 0; i < 600 && game.confetti->LivePieces() > 0; ++i) {
        harness->RunFrames(1);
        overshot = overshot || TickScale(2) > 1;
    }
    EXPECT_TRUE(overshot) << "the tick bounces past its size";
    EXPECT_EQ(game.confetti->LivePieces(), 0u);
    EXPECT_EQ(PiecesOutOfThePool(), 0) << "every piece back in the pool";
    EXPECT_FLOAT_EQ(TickScale(0), 1);
    EXPECT_FLOAT_EQ(TickScale(2), 1);
    harness->RunFrames(120);
    EXPECT_EQ(game.confetti->Bursts(), 1) << "one burst for one win";
}

TEST_P(PlayFeelTest, TheNextLevelsTubesDropInInTurnWhileTheirPressAreasStayPut) {
    WinOnePourLevel();
    // Read after the win has already raised the level, so the same number is expected at the end:
    // dealing must not raise it again.
    const int level = playerData->Data().Level();
    game.gameStateManager->SwitchToBeat();
    ASSERT_EQ(State(), GameState::Beat);
    // With several tubes the last one is not the first, which the check on waiting its turn
    // depends on.
    ASSERT_GT(TubeCount(), 2u);
    const std::size_t last = TubeCount() - 1;
    std::vector<Vector3> places;
    for (std::size_t i = 0; i < TubeCount(); ++i)
        places.push_back(TubeAt(i).gameObject().position());
    if (Reduced()) {
        for (std::size_t i = 0; i < TubeCount(); ++i)
            EXPECT_EQ(PlayfieldFeel::DropOffset(TubeAt(i)), 0) << "tube " << i;
    } else {
        const float height = Feel::Settings().entrance.dropHeight;
        // No frame has run since the deal, so the first tube is still at the full drop height.
        EXPECT_FLOAT_EQ(PlayfieldFeel::DropOffset(TubeAt(0)), height) << "drawn from above";
        harness->RunFrames(3);
        EXPECT_LT(PlayfieldFeel::DropOffset(TubeAt(0)), height) << "falling";
        EXPECT_FLOAT_EQ(PlayfieldFeel::DropOffset(TubeAt(last)), height) << "waiting its turn";
    }
    // The drop is an offset of the drawing only. The objects' positions must stay exactly the same
    // in every frame, so a tap lands on the right tube even while it is falling.
    for (int i = 0; i < 120; ++i) {
        harness->RunFrames(1);
        for (std::size_t t = 0; t < TubeCount(); ++t)
            ASSERT_EQ(TubeAt(t).gameObject().position(), places[t]) << "tube " << t;
    }
    for (std::size_t i = 0; i < TubeCount(); ++i)
        EXPECT_FLOAT_EQ(PlayfieldFeel::DropOffset(TubeAt(i)), 0) << "tube " << i << " landed";
    // The play goes on as ever: the new level takes its pours.
    EXPECT_EQ(playerData->Data().Level(), level);
    EXPECT_EQ(State(), GameState::Beat);
}

TEST_P(PlayFeelTest, ARefusedPourWobblesTheTappedGlassAndTellsTheScreen) {
    Draw(MakeLevel({{{Green, 2}}, {{Red, 1}}, {}}));
    int refusals = 0;
    Orin::Core::Subscription counted =
        TubeMovement::OnAnyTubeRefused.Subscribe([&] { ++refusals; });
    Tap(0);
    // Tube 0 is up before the second tap, which makes that tap an attempt to pour green onto red.
    ASSERT_TRUE(
        harness->RunUntil([&] { return Move(0).State() == TubeMovementState::Active; }, 120));
    Tap(1);
    harness->RunFrames(1);
    EXPECT_EQ(refusals, 1);
    const GameObject& glass = *TubeAt(1).tubeView->glassRoot;
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        harness->RunFrames(1);
        // The absolute value counts a swing to either side.
        widest = std::max(widest, std::fabs(glass.localRotation()));
    }
    if (Reduced())
        EXPECT_EQ(widest, 0);
    else
        EXPECT_GT(widest, 1) << "degrees";
    EXPECT_EQ(glass.localRotation(), 0) << "back upright";
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Red, 1}})) << "nothing poured";
    // The refused tap passes the selection to the tapped tube, with or without the wobble.
    EXPECT_EQ(TubeMovement::ActiveTube(), &TubeAt(1));
}

// Bool() supplies false and true, and the naming function turns them into the suffixes Full and
// Reduced.
INSTANTIATE_TEST_SUITE_P(Motion, PlayFeelTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Reduced" : "Full"; });

}  // namespace
