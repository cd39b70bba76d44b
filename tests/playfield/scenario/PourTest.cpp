// Pours played headless through taps on the real tube template: amounts, refusals, lifts and
// drops, blocked taps, completion, the win while lifted, the stream and the invariants of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/ValueRemoteConfig.h"
#include "engine/EventSystem.h"
#include "engine/Feel.h"
#include "engine/Mathf.h"
#include "engine/QuadRenderer.h"
#include "engine/SortingGroup.h"
#include "framework/OrinLog.h"
#include "playfield/tube/PourStream.h"
#include "puzzle/PouringRule.h"
#include "support/GameplayFixture.h"

namespace {

using testsupport::Layers;
using testsupport::LayersOf;
using testsupport::MakeLevel;

// Plays whole pours by tapping tubes in a headless scene and checks the layers, counters, states
// and events they leave behind. A test draws a level, lifts a giver, taps a receiver and runs
// frames until play settles, so Draw has to come before anything that addresses a tube by index.
// The tap itself decides the pour and updates the counters, while the layers follow over later
// frames, which is why layers are compared only after settling. The active tube and the transfer
// flag are shared by the tubes, so several tests check them as well as the single tube. Remote
// tuning values outlive a scene and have to be restored by the test that changes them.
class PourScene : public testsupport::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }

    // Records the scene events of every tube on screen, as "<index>:<event>".
    void RecordEvents() {
        // Covers just the tubes on screen at the time of the call, so it has to follow Draw; tubes
        // drawn later are not recorded.
        for (std::size_t i = 0; i < drawer->ActiveTubes().size(); ++i) {
            TubeMovement& m = Move(i);
            const std::string tag = std::to_string(i) + ":";
            auto add = [&](Orin::Core::SceneEvent& event, const char* name) {
                // The listener copies the tag and the name pointer because it runs long after this
                // loop pass has ended, while add itself is used only within the pass and may
                // capture by reference.
                subscriptions.push_back(
                    event.AddListener([this, tag, name] { events.push_back(tag + name); }));
            };
            add(m.onIncorrect, "incorrect");
            add(m.onCompleted, "completed");
            add(m.onBackToGround, "back");
            add(m.onMoveAwayFromGround, "away");
            add(m.startShakingDelegate, "shake");
            add(m.onStartedGivingWater, "stream");
            add(m.onStartedTransferringWater, "transfer");
            add(m.onFinishedGivingWater, "finished");
        }
    }
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Gives the position of the first match, or events.size() when the event was not recorded. In
    // a less-than check a missing left event therefore fails, while a missing right event counts
    // as later than everything recorded.
    std::ptrdiff_t IndexOf(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) - events.begin();
    }

    // Lifts a tube and waits until it is up.
    void Lift(std::size_t index) {
        // The wait allows 120 frames, two seconds at 60 frames a second. A failed ASSERT returns
        // from this helper only, so the calling test carries on with a tube that is not up.
        Tap(index);
        ASSERT_TRUE(harness->RunUntil(
            [&] { return Move(index).State() == TubeMovementState::Active; }, 120));
    }

    // Declared before the subscriptions, so it is destroyed after them: the listeners write into
    // this vector.
    std::vector<std::string> events;
    std::vector<Orin::Core::Subscription> subscriptions;
};

TEST_F(PourScene, PoursTheTopLayerDecidesAtOnceAndCompletesTheReceiverBeforeTheGiverIsBack) {
    // The giver's top layer has 3 units of colour 4 and the receiver has 4 - 2 = 2 units free, so
    // 2 move: the receiver goes from 2 to 4 and the giver from 4 to 2, keeping one unit of colour
    // 4.
    Draw(MakeLevel({{{3, 1}, {4, 3}}, {{4, 2}}}));
    RecordEvents();
    int rises = 0, pours = 0;
    auto rise = TubeMovement::OnAnyTubeStartBecomeActive.Subscribe([&] { ++rises; });
    auto pour = TubeMovement::OnAnyTubeStartGiving.Subscribe([&] { ++pours; });
    Lift(0);
    Tap(1);
    // One rise means that the tap on the receiver was taken as a pour and did not lift the
    // receiver too.
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(pours, 1);
    // Decided in the tap's frame: both counters and the undo history, with the flag raised.
    EXPECT_EQ(TubeAt(1).CurrentWaterHeight(), 4);
    EXPECT_EQ(TubeAt(0).CurrentWaterHeight(), 2);
    EXPECT_TRUE(TubeMovement::IsTransfering());
    // The step has to exist before any liquid has moved, with the amount that was decided and not
    // the 3 units of the whole top layer.
    ASSERT_EQ(undo->UndoSteps().size(), 1u);
    EXPECT_EQ(undo->UndoSteps()[0].givedTube, &TubeAt(0));
    EXPECT_EQ(undo->UndoSteps()[0].receivedTube, &TubeAt(1));
    EXPECT_EQ(undo->UndoSteps()[0].amount, 2);
    EXPECT_EQ(Move(0).State(), TubeMovementState::Giving);
    EXPECT_EQ(Move(1).State(), TubeMovementState::Receiving);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{3, 1}, {4, 1}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{4, 4}}));
    EXPECT_TRUE(Move(1).IsCompleted());
    EXPECT_FALSE(Move(0).IsCompleted());
    EXPECT_LT(IndexOf("1:completed"), IndexOf("0:back"))
        << "completion comes before the giver lands";
    // Two separate moments: the stream leaves the lip first, and the liquid levels start to change
    // only later.
    EXPECT_LT(IndexOf("0:stream"), IndexOf("0:transfer"));
    // The giver has to land exactly where it started, upright, or later pours would start from a
    // shifted place.
    EXPECT_FLOAT_EQ(TubeAt(0).gameObject().localPosition().x, Move(0).initialX());
    EXPECT_FLOAT_EQ(TubeAt(0).gameObject().localPosition().y, Move(0).initialY());
    EXPECT_FLOAT_EQ(Move(0).glass->localRotation(), 0);
    // Completion also swaps the glass picture for the skin's full view, on the receiver only.
    EXPECT_EQ(Move(1).tubeView->newVisualView->sprite, skins->GetCurrentSkin().fullView);
    EXPECT_TRUE(harness->Find("Tick") != nullptr);
    EXPECT_TRUE(TubeAt(1).gameObject().FindChild("Tick")->activeSelf())
        << "a full sorted tube shows its tick";
    EXPECT_FALSE(TubeAt(0).gameObject().FindChild("Tick")->activeSelf());
}

// Layers are listed from the bottom up as colour and units, so the last pair is the one on top and
// an empty list is an empty tube.
struct PourCase {
    const char* name;
    Layers giver, receiver;
    Layers giverAfter, receiverAfter;
};

class PourAmounts : public PourScene, public ::testing::WithParamInterface<PourCase> {};

// The amount is the smaller of the giver's top layer and the receiver's free space out of 4.
TEST_P(PourAmounts, MoveTheWholeTopLayerOrWhatFits) {
    const PourCase& c = GetParam();
    Draw(MakeLevel({c.giver, c.receiver}));
    Lift(0);
    Tap(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(0)), c.giverAfter);
    EXPECT_EQ(LayersOf(TubeAt(1)), c.receiverAfter);
    for (std::size_t i : {0u, 1u}) {
        // Heights are floats that change in fractions during a pour, so this exact comparison
        // holds only once the pour has settled.
        for (const WaterData& layer : *TubeAt(i).waterData())
            EXPECT_EQ(layer.height, std::round(layer.height)) << "layers are whole at rest";
        // The view's running total is not rounded with the layers; it stays within float noise.
        EXPECT_NEAR(TubeAt(i).tubeView->WaterHeight(),
                    static_cast<float>(TubeAt(i).CurrentWaterHeight()), 1e-4f);
    }
}

// The amounts, in order: min(2, 4 - 2) = 2, so the giver is emptied; min(3, 4) = 3, which uncovers
// colour 5; min(3, 4 - 2) = 2, so one unit stays behind; and min(2, 4 - 3) = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PourAmounts,
    ::testing::Values(
        PourCase{"MergesOntoTheSameColour", {{2, 2}}, {{1, 1}, {2, 1}}, {}, {{1, 1}, {2, 3}}},
        PourCase{"FillsAnEmptyTube", {{5, 1}, {6, 3}}, {}, {{5, 1}}, {{6, 3}}},
        PourCase{"LeavesWhatDoesNotFit", {{0, 1}, {7, 3}}, {{7, 2}}, {{0, 1}, {7, 1}}, {{7, 4}}},
        PourCase{"MovesOneUnitIntoTheLastSpace",
                 {{8, 2}},
                 {{1, 1}, {8, 2}},
                 {{8, 1}},
                 {{1, 1}, {8, 3}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The giver is the same in each case, with 2 units of colour 2 on top, so the receiver alone
// decides the refusal.
struct RefusalCase {
    const char* name;
    Layers receiver;
};

class Refusals : public PourScene, public ::testing::WithParamInterface<RefusalCase> {};

// A refused tap does two things at once: the lifted tube starts down and the tapped tube becomes
// the active one, so the player needs no second tap to choose a new giver.
TEST_P(Refusals, PutTheLiftedTubeDownAndLiftTheTappedOne) {
    Draw(MakeLevel({{{1, 1}, {2, 2}}, GetParam().receiver}));
    Lift(0);
    Tap(1);
    EXPECT_TRUE(undo->UndoSteps().empty());
    EXPECT_FALSE(TubeMovement::IsTransfering());
    // Checked without running more frames after the tap: the active tube changes as soon as the
    // tap is handled, before the new tube has risen.
    EXPECT_EQ(TubeMovement::ActiveTube(), &TubeAt(1));
    ASSERT_TRUE(
        harness->RunUntil([&] { return Move(1).State() == TubeMovementState::Active; }, 120));
    EXPECT_EQ(Move(0).State(), TubeMovementState::Idle);
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{1, 1}, {2, 2}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), GetParam().receiver);
}

// The first receiver is full and has another colour on top. The second has the matching colour 2
// on top but no space, 2 + 2 = 4. The third has 3 units of space but colour 4 on top.
INSTANTIATE_TEST_SUITE_P(Cases, Refusals,
                         ::testing::Values(RefusalCase{"FullOfMixedColours", {{2, 2}, {3, 2}}},
                                           RefusalCase{"FullEvenOfTheSameTop", {{3, 2}, {2, 2}}},
                                           RefusalCase{"OtherTopColour", {{4, 1}}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PourScene, TappingAnEmptyTubeShakesItAndStartsTheGame) {
    Draw(MakeLevel({{}, {{1, 2}}}));
    RecordEvents();
    // Confirms the starting state, so that the change to Beat below can be credited to the tap.
    ASSERT_EQ(manager->CurrentState(), GameState::Prepare);
    Tap(0);
    EXPECT_TRUE(Saw("0:shake"));
    EXPECT_EQ(Move(0).State(), TubeMovementState::Idle);
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
    // The tap counts as the start of play although it lifts nothing.
    EXPECT_EQ(manager->CurrentState(), GameState::Beat);
}

TEST_F(PourScene, TappingTheLiftedTubeAgainPutsItDown) {
    Draw(MakeLevel({{{1, 2}}, {{2, 2}}}));
    RecordEvents();
    Lift(0);
    EXPECT_GT(TubeAt(0).gameObject().localPosition().y, Move(0).initialY());
    EXPECT_EQ(Move(0).sortingGroup->sortingOrder, 1) << "a lifted tube is drawn above the others";
    Tap(0);
    // Putting a tube down by tapping it again raises the same event as a wrong choice, even though
    // no other tube was involved.
    EXPECT_TRUE(Saw("0:incorrect"));
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(TubeAt(0).gameObject().localPosition().y, Move(0).initialY());
    EXPECT_EQ(Move(0).sortingGroup->sortingOrder, 0);
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
}

TEST_F(PourScene, IgnoresEveryTapWhileAPourRuns) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}, {{2, 2}}}));
    Lift(0);
    Tap(1);
    ASSERT_TRUE(TubeMovement::IsTransfering());
    // Taps the giver, the receiver and a tube outside the pour in turn. No tube is active
    // meanwhile, because the giver stops being the active one when its pour is decided.
    for (std::size_t i : {0u, 1u, 2u}) {
        Tap(i);
        EXPECT_EQ(Move(2).State(), TubeMovementState::Idle);
        EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
    }
    ASSERT_TRUE(Settle());
    // A single step, together with 2 + 1 = 3 units in the receiver, shows that no extra tap was
    // queued and played after the pour.
    EXPECT_EQ(undo->UndoSteps().size(), 1u);
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 3}}));
}

// Keeps a UI element selected in every Update, as a focused control would.
class SelectsEveryFrame : public Component {
protected:
    void Update() override { EventSystem::current()->SetSelectedGameObject(&gameObject()); }
};

// Each value is a separate reason for a tap to be ignored; the switch in the test below sets up
// exactly one of them.
enum class Block { CompletedTube, GameOver, UiSelected, RatingPrompt };

class BlockedTaps : public PourScene, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockedTaps, LiftNothing) {
    Draw(MakeLevel({{{1, 4}}, {{2, 2}}}));
    // Only tube 0, full of one colour, can be a completed tube. The other cases tap the half-full
    // tube 1, which would lift if nothing blocked it.
    const std::size_t target = GetParam() == Block::CompletedTube ? 0 : 1;
    switch (GetParam()) {
        case Block::CompletedTube:
            // Marks the tube as completed directly, with no pour needed to reach that state.
            Move(0).UpdateCompleteStatus();
            break;
        case Block::GameOver:
            // The game goes into Beat first and then ends with false; the win tests below pass
            // true.
            manager->SwitchToBeat();
            manager->SwitchToOver(false);
            break;
        case Block::UiSelected:
            // A press that misses the UI clears the selection, so something must select anew.
            harness->Build(
                [&](Scene& scene) { scene.Create("Selector").Add<SelectsEveryFrame>(); });
            break;
        case Block::RatingPrompt:
            context->isRatingPromptShown = [] { return true; };
            break;
    }
    Tap(target);
    // Gives a tap that was wrongly accepted a few frames to show itself as a state change.
    harness->RunFrames(5);
    EXPECT_EQ(Move(target).State(), TubeMovementState::Idle);
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedTaps,
                         ::testing::Values(Block::CompletedTube, Block::GameOver, Block::UiSelected,
                                           Block::RatingPrompt));

class WinWhileLifted : public PourScene, public ::testing::WithParamInterface<bool> {};

TEST_P(WinWhileLifted, BringsTheTubeDown) {
    // True ends the game with the tube fully up, false while it is still on its way, since Tap
    // alone does not wait for the rise.
    const bool risen = GetParam();
    Draw(MakeLevel({{{1, 2}}, {{2, 2}}}));
    if (risen)
        Lift(0);
    else
        Tap(0);
    // Makes sure the win arrives in the intended state; otherwise both parameters could end up
    // testing the same path.
    ASSERT_EQ(Move(0).State(),
              risen ? TubeMovementState::Active : TubeMovementState::BecomingActive);
    manager->SwitchToOver(true);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(TubeAt(0).gameObject().localPosition().y, Move(0).initialY());
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RisingOrRisen, WinWhileLifted, ::testing::Bool());

TEST_F(PourScene, TiltsTowardTheReceiverWithTheLipAboveItsCentre) {
    // Tube 1 gives both times: to tube 0 with a positive tilt over its left lip, then to tube 2
    // with a negative tilt over its right lip. The level is drawn anew for each direction, so the
    // second pour does not start from the result of the first.
    for (auto [giver, receiver, sign] : {std::tuple{1u, 0u, 1.0f}, std::tuple{1u, 2u, -1.0f}}) {
        Draw(MakeLevel({{{1, 1}}, {{1, 2}}, {{1, 1}}}));
        // The expectations sit inside a listener, so without this flag the test would pass even if
        // the transfer never started.
        bool checked = false;
        // The structured bindings are copied into named captures, because before C++20 a lambda
        // cannot capture a binding itself.
        auto at = Move(giver).onStartedTransferringWater.AddListener(
            [&, g = giver, r = receiver, s = sign] {
                // The signed difference from zero is compared, because a rotation to the right may
                // be stored as a large positive angle: 270 degrees and -90 degrees are the same
                // tilt.
                const float tilt = Mathf::DeltaAngle(0, Move(g).glass->localRotation());
                EXPECT_FLOAT_EQ(tilt, s * static_cast<float>(ValueRemoteConfig::maxRotationSpeed));
                GameObject* lip =
                    s > 0 ? TubeAt(g).tubeView->normalTopLeft : TubeAt(g).tubeView->normalTopRight;
                EXPECT_NEAR(lip->position().x, TubeAt(r).gameObject().position().x, 1e-3f);
                EXPECT_TRUE(Move(g).ParticleHit()) << "the stream reached the receiver";
                checked = true;
            });
        Lift(giver);
        Tap(receiver);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(checked);
    }
}

// The remote values outlive every scene, so a test that changes one puts it back.
class RemoteSpeedWater {
public:
    explicit RemoteSpeedWater(float value) { ValueRemoteConfig::speedWater = value; }
    ~RemoteSpeedWater() { ValueRemoteConfig::speedWater = saved; }
    // A copy would restore the value a second time, possibly after another change, so copying is
    // ruled out.
    RemoteSpeedWater(const RemoteSpeedWater&) = delete;
    RemoteSpeedWater& operator=(const RemoteSpeedWater&) = delete;

private:
    // A member initializer runs before the constructor's body, so this holds the old value even
    // though the body overwrites the global.
    float saved = ValueRemoteConfig::speedWater;
};

TEST_F(PourScene, ReadsTheRemotelyTunedPourRateAtEachUse) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    // The value -1 means that the transfer has not started. The listener sets it to 0, and from
    // then on the predicate below adds one for each frame it is asked about.
    int transferFrames = -1;
    auto started = Move(0).onStartedTransferringWater.AddListener([&] { transferFrames = 0; });
    // A named guard lives to the end of the test and restores the rate even when an ASSERT returns
    // early; an unnamed temporary would restore it at once.
    const RemoteSpeedWater slow(1);
    Lift(0);
    Tap(1);
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            if (transferFrames >= 0) ++transferFrames;
            // Changes the global while liquid is moving. A rate copied at the start of the pour
            // would take about 120 frames for the two units instead of 90.
            if (transferFrames == 60) ValueRemoteConfig::speedWater = 2;  // arrives mid-pour
            return Move(0).FinishedTransfering();
        },
        600));
    // The first unit at one unit a second, the second at two, in 1/60 s frames.
    EXPECT_NEAR(transferFrames, 90, 2);
}

// Frames from the stream's start to the liquid's first move.
int FramesUntilTransfer(HeadlessHarness& harness, TubeMovement& giver) {
    int frames = -1;
    auto stream = giver.onStartedGivingWater.AddListener([&] { frames = 0; });
    // Dropping the stream subscription doubles as the signal that the liquid moves: the predicate
    // below reads it through Active() and needs no second flag.
    auto transfer = giver.onStartedTransferringWater.AddListener([&] { stream.Reset(); });
    // Returns -1 if the stream never starts, and the count reached so far if the transfer does not
    // follow within 600 frames.
    harness.RunUntil(
        [&] {
            if (frames >= 0 && stream.Active()) ++frames;
            return !stream.Active() && frames >= 0;
        },
        600);
    return frames;
}

TEST_F(PourScene, StartsTheTransferWhenTheStreamArrivesOrAfterTheTimeOut) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    Lift(0);
    Tap(1);
    const int arriving = FramesUntilTransfer(*harness, Move(0));
    EXPECT_TRUE(Move(0).ParticleHit());
    ASSERT_TRUE(Settle());

    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    TubeAt(0).gameObject().Get<PourStream>()->fallSpeed = 0;  // the stream never reaches the liquid
    Lift(0);
    Tap(1);
    const int timedOut = FramesUntilTransfer(*harness, Move(0));
    EXPECT_FALSE(Move(0).ParticleHit());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 3}}));
    EXPECT_FALSE(TubeMovement::IsTransfering());

    // The time-out used in play has to be the one from the tube settings, since the frame count
    // below is worked out from it.
    EXPECT_EQ(context->streamTimeoutSeconds, settings.tube.streamTimeoutSeconds);
    const int timeoutFrames = static_cast<int>(std::ceil(context->streamTimeoutSeconds * 60));
    // Arriving in under half the limit separates a real arrival from a time-out, which has to fall
    // within a frame of the limit.
    EXPECT_LT(arriving, timeoutFrames / 2);
    EXPECT_NEAR(timedOut, timeoutFrames, 1);
}

// The stream as drawn: triangles in its colour at the pouring group's order, from the giver's
// lip down into the receiver while the liquid moves, curling out a little below the lip and
// splashing where it lands; nothing once the pour is over.
TEST_F(PourScene, DrawsTheStreamFromTheLipIntoTheReceiverDuringTheTransferAndNoneAfter) {
    // Drawing has to be switched on before the frames run, because the vertices are read back from
    // the platform's draw list.
    harness->Platform().SetDraws(true);
    Draw(MakeLevel({{{1, 2}}, {}, {{2, 4}}}));
    Lift(0);
    Tap(1);
    const PourStream& stream = *TubeAt(0).gameObject().Get<PourStream>();
    // The farthest a vertex may lie sideways from the lip: half the stream, the bow of its arc and
    // the splash radius, plus one stream width of slack.
    const float reach = stream.width / 2 + Feel::Settings().pour.streamArc +
                        Feel::Settings().pour.splashRadius + stream.width;
    const auto streamVertices = [&] {
        std::vector<Vector2> out;
        for (const DrawItem& item : harness->Platform().LastDrawList().Items()) {
            const auto* triangles = std::get_if<DrawTriangles>(&item.content);
            // Keeps only triangles at the order of the lifted giver's group. The colour test then
            // picks out the stream, and it leaves alpha out so that faded drops still count.
            if (!triangles || item.sortingOrder != SortingGroup::OrdersPerGroup) continue;
            for (const DrawVertex& v : triangles->vertices)
                if (v.color.r == stream.startColor.r && v.color.g == stream.startColor.g &&
                    v.color.b == stream.startColor.b)
                    out.push_back(v.position);
        }
        return out;
    };
    int flowing = 0, splashing = 0;
    bool curled = false;
    for (int i = 0; i < 900 && !AllIdle(); ++i) {
        harness->RunFrames(1);
        const std::vector<Vector2> shown = streamVertices();
        // Only frames in which liquid is really moving are judged; before and after them the
        // stream may be rightly absent.
        if (!Move(0).TransferingWater() || Move(0).FinishedTransfering()) continue;
        if (!stream.IsPlaying()) continue;
        ASSERT_FALSE(shown.empty()) << "frame " << i;
        ++flowing;
        const float base = TubeAt(1).gameObject().position().y;
        bool wide = false;
        for (Vector2 p : shown) {
            EXPECT_LE(p.y, stream.Origin().y + stream.width) << "from the lip down";
            EXPECT_GE(p.y, base) << "into the receiver";
            EXPECT_LE(std::fabs(p.x - stream.Origin().x), reach);
            // A vertex counts as wide once it lies farther from the lip than half the stream's
            // width, which a straight vertical stream cannot reach.
            wide = wide || std::fabs(p.x - stream.Origin().x) > stream.width / 2 + 1e-4f;
        }
        // The same width test is read in two ways: before landing only the arc can widen the
        // stream, after landing the frame is counted as a splash.
        if (stream.Landed() && wide) ++splashing;
        if (!stream.Landed() && wide) curled = true;
    }
    ASSERT_TRUE(Settle());
    // Draws one more frame at rest, so that the draw list read below belongs to the time after the
    // pour.
    harness->RunFrames(1);
    EXPECT_GT(flowing, 5);
    EXPECT_GT(splashing, 0) << "frames with drops beside the landing point";
    EXPECT_TRUE(curled) << "the stream bows out below the lip";
    EXPECT_TRUE(streamVertices().empty()) << "none after the pour";
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 2}}));
}

// A head that falls many collider heights in a frame (a long frame, a fast stream) still
// arrives, instead of passing through unseen and waiting out the time-out.
TEST_F(PourScene, AStreamThatFallsFarInOneFrameStillArrives) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    TubeAt(0).gameObject().Get<PourStream>()->fallSpeed = 1200;  // 20 units a frame
    Lift(0);
    Tap(1);
    const int frames = FramesUntilTransfer(*harness, Move(0));
    EXPECT_TRUE(Move(0).ParticleHit());
    // Hitting the receiver is not enough; the transfer also has to start well before the time-out
    // would have forced it.
    EXPECT_LT(frames, static_cast<int>(context->streamTimeoutSeconds * 60) / 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 3}}));
}

TEST_F(PourScene, TubesRemovedMidPourReleaseTheTransferFlag) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    Lift(0);
    Tap(1);
    ASSERT_TRUE(TubeMovement::IsTransfering());
    Draw(MakeLevel({{{1, 2}}, {{2, 1}}}));  // the old tubes go at the end of this frame
    // If the removed tubes left the flag raised, taps would go on being ignored and the Lift below
    // would fail.
    EXPECT_FALSE(TubeMovement::IsTransfering());
    Lift(0);
    EXPECT_EQ(TubeMovement::ActiveTube(), &TubeAt(0));
}

// A giver whose top reads no colour when its liquid should start to move (a damaged level): the
// pour ends without moving anything, says so, and play goes on.
TEST_F(PourScene, AGiverWithoutATopColourEndsItsPourInsteadOfHoldingTheGame) {
    std::vector<std::string> errors;
    // Collects error lines only, so other log output cannot upset the count checked below.
    Orin::Core::OrinLog::SetSink([&](Orin::Core::LogLevel level, std::string_view line) {
        if (level == Orin::Core::LogLevel::Error) errors.emplace_back(line);
    });
    // Colour -1 stands for no colour. The empty receiver accepts the pour, so the trouble shows
    // only when the liquid should start to move.
    Draw(MakeLevel({{{-1, 2}}, {}, {{1, 2}}, {{1, 1}}}));
    RecordEvents();
    Lift(0);
    Tap(1);
    ASSERT_TRUE(TubeMovement::IsTransfering());
    const bool settled = Settle();
    // Removed before the next ASSERT can return, because the sink refers to the local errors
    // vector.
    Orin::Core::OrinLog::SetSink({});
    ASSERT_TRUE(settled) << "the pour never ended";
    EXPECT_TRUE(Move(0).FinishedTransfering());
    EXPECT_EQ(Move(1).State(), TubeMovementState::Idle);
    // A receiver that still listed this giver would keep waiting for a pour that has already
    // ended.
    EXPECT_TRUE(Move(1).GivingTubes().empty());
    EXPECT_TRUE(Saw("0:finished"));
    EXPECT_EQ(LayersOf(TubeAt(1)), Layers{}) << "no liquid of no colour arrives";
    // Exactly one line: the problem is reported once and not again in each frame.
    EXPECT_EQ(errors.size(), 1u);
    Lift(2);  // the next pour plays as usual
    Tap(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(3)), (Layers{{1, 3}}));
}

// After every settled pour: each colour still totals 4, no tube overflows, and the counters equal
// the layer sums, over pours picked from the position of a dealt level.
TEST_F(PourScene, DealtLevelsKeepTheirInvariantsPourAfterPour) {
    for (int level = 0; level < 3; ++level) {
        spawner->SpawnLevelEntry();
        harness->RunFrames(1);
        const auto tubes = drawer->ActiveTubes();
        // Counted before the first pour as the reference for this level, with one full tube's
        // worth of each colour.
        std::map<int, float> totals;
        for (Tube* tube : tubes)
            for (const WaterData& layer : *tube->waterData()) totals[layer.colorId] += layer.height;
        for (const auto& [color, units] : totals) EXPECT_EQ(units, 4) << "colour " << color;
        int pours = 0;
        // Stops after 8 pours, or after 40 attempts, so the loop ends even if the position keeps
        // offering moves.
        for (int attempt = 0; attempt < 40 && pours < 8; ++attempt) {
            // The value tubes.size() is no valid index and means that no pair has been found; the
            // outer loop runs on only while it stands.
            std::size_t giver = tubes.size(), receiver = tubes.size();
            for (std::size_t g = 0; g < tubes.size() && giver == tubes.size(); ++g)
                for (std::size_t r = 0; r < tubes.size(); ++r) {
                    // Shifts the first giver by one with each attempt, so that play does not keep
                    // pouring from the same tube. With 5 tubes, attempt 3 tries givers 3, 4, 0, 1,
                    // 2.
                    const std::size_t gi = (g + static_cast<std::size_t>(attempt)) % tubes.size();
                    if (gi == r || tubes[gi]->CurrentWaterHeight() == 0 ||
                        tubes[gi]->tubeMovement->IsCompleted())
                        continue;
                    // Asks the pouring rule itself about the two models, so the taps below should
                    // be accepted and each attempt should end in a real pour.
                    if (PouringRule::Decide(tubes[gi]->Model(), tubes[r]->Model()).accepted) {
                        giver = gi;
                        receiver = r;
                        break;
                    }
                }
            // No pair is left that may pour: the position is stuck or finished, which is a normal
            // end for this level.
            if (giver == tubes.size()) break;
            Lift(giver);
            Tap(receiver);
            ASSERT_TRUE(Settle());
            ++pours;
            std::map<int, float> now;
            for (Tube* tube : tubes) {
                float sum = 0;
                for (const WaterData& layer : *tube->waterData()) {
                    now[layer.colorId] += layer.height;
                    sum += layer.height;
                }
                EXPECT_LE(sum, 4);
                EXPECT_EQ(static_cast<float>(tube->CurrentWaterHeight()), sum);
            }
            // Comparing the whole maps also catches a colour that disappeared or a new one that
            // turned up, not just a wrong amount.
            EXPECT_EQ(now, totals);
        }
        // Without at least one pour the checks above would not have run at all.
        EXPECT_GT(pours, 0);
    }
}

}  // namespace
