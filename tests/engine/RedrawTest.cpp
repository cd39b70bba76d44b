#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Draws a square where its object stands, and counts the frames it saw.
class Square : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnDraw(DrawList& list) override {
        const Vector3 at = gameObject().position();
        list.AddQuad({{Vector2{at.x, at.y}, Vector2{at.x + 1, at.y}, Vector2{at.x + 1, at.y + 1},
                       Vector2{at.x, at.y + 1}},
                      -1,
                      {}},
                     0);
    }
};

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Platform().SetDraws(true);
        object = &harness.ActiveScene().Create("Square");
        square = &object->Add<Square>();
        harness.RunFrames(1);
    }
    int Drawn() { return harness.Platform().FramesRendered(); }

    HeadlessHarness harness;
    GameObject* object = nullptr;
    Square* square = nullptr;
};

TEST_F(RedrawTest, AStillPictureIsDrawnOnceWhileTheGameGoesOn) {
    const float started = Time::time();
    harness.RunFrames(30);
    EXPECT_EQ(Drawn(), 1);
    EXPECT_EQ(harness.GetEngine().FramesDrawn(), 1);
    EXPECT_EQ(square->updates, 31);
    EXPECT_NEAR(Time::time() - started, 0.5, 1e-4);
    EXPECT_EQ(harness.Platform().LastDrawList().Size(), 1u);
    EXPECT_EQ(harness.GetEngine().LastDrawList(), harness.Platform().LastDrawList());
}

// Each change is made once after a still frame: it is drawn once, and then nothing more.
TEST_F(RedrawTest, EachChangeToThePictureDrawsOneFrame) {
    const struct {
        std::string what;
        std::function<void(HeadlessHarness&, GameObject&)> change;
    } cases[] = {
        {"an object moved",
         [](HeadlessHarness&, GameObject& o) {
             o.SetLocalPosition({2, 0, 0});
         }},
        {"the camera moved",
         [](HeadlessHarness& h, GameObject&) {
             h.GetEngine().Camera().position = {0, 1};
         }},
        {"the camera's background",
         [](HeadlessHarness& h, GameObject&) {
             h.GetEngine().Camera().backgroundColor = {1, 0, 0, 1};
         }},
        {"the screen resized",
         [](HeadlessHarness& h, GameObject&) { h.Platform().SetScreenSize(800, 600); }},
        {"an object went", [](HeadlessHarness&, GameObject& o) { o.SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Drawn();
        c.change(harness, *object);
        harness.RunFrames(5);
        EXPECT_EQ(Drawn(), before + 1);
    }
}

TEST_F(RedrawTest, AMovingPictureIsDrawnEveryFrameUntilItStops) {
    harness.GetEngine().Tweens().Move(*object, {3, 0, 0}, 0.5f);
    harness.RunFrames(30);  // the tween's 0.5 s
    const int moving = Drawn();
    EXPECT_GE(moving, 30);
    harness.RunFrames(30);
    EXPECT_LE(Drawn(), moving + 1);  // the landing frame at most
    EXPECT_FLOAT_EQ(object->position().x, 3);
}

// An endless decoration (a pulsing button) draws the eye while someone plays; left untouched,
// it finishes its cycle at rest and the picture stops changing until the next press.
TEST_F(RedrawTest, AnEndlessDecorationRestsWithoutInputAndGoesOnAtAPress) {
    Engine& engine = harness.GetEngine();
    const Vector3 home = object->position();
    engine.Tweens()
        .ShakePosition(*object, 0.5f, {0.2f, 0.2f, 0}, 2, 1, true)
        .SetLoops(-1, LoopType::Yoyo);
    const auto untilResting = [&] { return engine.DecorationsRest(); };
    ASSERT_TRUE(harness.RunUntil(untilResting, 60 * 10));
    const int busy = Drawn();
    EXPECT_GE(busy, 60 * 4);  // it moved every frame until then
    harness.RunFrames(60);    // at most the rest of its cycle
    const int resting = Drawn();
    harness.RunFrames(120);
    EXPECT_EQ(Drawn(), resting);
    EXPECT_FLOAT_EQ(object->position().x, home.x);  // held at its place, not mid-shake
    EXPECT_FLOAT_EQ(object->position().y, home.y);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);

    harness.TapWorld({50, 50});  // on nothing: any press counts
    EXPECT_FALSE(engine.DecorationsRest());
    harness.RunFrames(10);
    EXPECT_GE(Drawn(), resting + 9);
}

// A finite tween is not a decoration: it ends even when no one touches the screen.
TEST_F(RedrawTest, AFiniteTweenEndsWithoutInput) {
    Engine& engine = harness.GetEngine();
    harness.RunUntil([&] { return engine.DecorationsRest(); }, 60 * 10);
    engine.Tweens().Move(*object, {3, 0, 0}, 0.5f).SetLoops(3, LoopType::Yoyo);
    harness.RunFrames(100);
    EXPECT_FLOAT_EQ(object->position().x, 3);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(RedrawTest, ABackendThatDrawsNothingShowsNoList) {
    harness.Platform().SetDraws(false);
    harness.RunFrames(3);
    EXPECT_EQ(harness.GetEngine().LastDrawList().Size(), 0u);
    harness.Platform().SetDraws(true);
    harness.RunFrames(1);
    EXPECT_EQ(Drawn(), 2);  // the picture came back, so it is drawn again
}

}  // namespace
