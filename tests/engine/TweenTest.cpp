#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/IColorHolder.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

class Tint : public Component, public IColorHolder {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color{1, 0, 0, 1};
};

class TweenTest : public ::testing::Test {
protected:
    TweenManager& Tweens() { return harness.GetEngine().Tweens(); }
    GameObject& Object() {
        GameObject& object = harness.ActiveScene().Create("Target");
        object.SetLocalPosition({1, 1, 0});
        return object;
    }
    // Frames of 1/60 s: 60 of them make one second.
    void Seconds(float s) { harness.RunFrames(static_cast<int>(std::lround(s * 60))); }
    // The same with someone playing: a press every two seconds keeps endless tweens going
    // (untouched, they come to rest).
    void PlayedSeconds(float s) {
        const auto frames = std::lround(s * 60);
        for (long frame = 0; frame < frames; ++frame) {
            if (frame % 120 == 0)
                harness.TapWorld({-100, -100});
            else
                harness.RunFrames(1);
        }
    }

    HeadlessHarness harness;
};

TEST_F(TweenTest, EachKindLandsOnItsEndValueAndCompletesOnce) {
    struct Case {
        const char* name;
        std::function<Tween&(TweenManager&, GameObject&, Tint&)> start;
        std::function<float(GameObject&, Tint&)> read;
        float expected;
    };
    float value = 0;
    const Case cases[] = {
        {"move local",
         [](TweenManager& t, GameObject& o, Tint&) -> Tween& {
             return t.MoveLocal(o, {4, 5, 0}, 0.5f);
         },
         [](GameObject& o, Tint&) { return o.localPosition().y; }, 5},
        {"move world",
         [](TweenManager& t, GameObject& o, Tint&) -> Tween& {
             GameObject& offset = o.scene().Create("Offset");
             offset.SetLocalPosition({5, 0, 0});
             o.SetParent(&offset);  // world and local values now differ
             return t.Move(o, {-2, 0, 0}, 0.5f);
         },
         [](GameObject& o, Tint&) { return o.position().x; }, -2},
        {"scale",
         [](TweenManager& t, GameObject& o, Tint&) -> Tween& {
             return t.Scale(o, {3, 3, 1}, 0.5f);
         },
         [](GameObject& o, Tint&) { return o.localScale().x; }, 3},
        {"rotate",
         [](TweenManager& t, GameObject& o, Tint&) -> Tween& { return t.Rotate(o, 45, 0.5f); },
         [](GameObject& o, Tint&) { return o.localRotation(); }, 45},
        {"fade",
         [](TweenManager& t, GameObject& o, Tint& tint) -> Tween& {
             return t.Fade(o, tint, 0.25f, 0.5f);
         },
         [](GameObject&, Tint& tint) { return tint.color.a; }, 0.25f},
        {"value",
         [&value](TweenManager& t, GameObject& o, Tint&) -> Tween& {
             return t.Value(&o, 10, 20, 0.5f, [&value](float v) { value = v; });
         },
         [&value](GameObject&, Tint&) { return value; }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Object();
        Tint& tint = object.Add<Tint>();
        int completions = 0;
        c.start(Tweens(), object, tint).OnComplete([&] { ++completions; });
        Seconds(0.25f);
        EXPECT_NE(c.read(object, tint), c.expected);
        EXPECT_EQ(completions, 0);
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(c.read(object, tint), c.expected);
        EXPECT_EQ(completions, 1);
        Seconds(0.5f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tint.color.r, 1);  // a fade leaves the colour itself alone
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, EasingShapesTheWayButNotTheEnd) {
    struct Case {
        Ease ease;
        float atHalf;  // of a 0 -> 1 move
    };
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InQuad, 0.25f},
                          {Ease::InOutQuad, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        GameObject& object = Object();
        object.SetLocalPosition({0, 0, 0});
        Tweens().MoveLocal(object, {1, 0, 0}, 1).SetEase(c.ease);
        Seconds(0.5f);
        EXPECT_NEAR(object.localPosition().x, c.atHalf, 1e-4);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(object.localPosition().x, 1);
    }
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndlessOnesNeverComplete) {
    GameObject& twice = Object();
    GameObject& endless = Object();
    int twiceDone = 0;
    int endlessDone = 0;
    Tweens().Scale(twice, {2, 2, 1}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++twiceDone;
    });
    Tween& loop = Tweens().Scale(endless, {2, 2, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    loop.OnComplete([&] { ++endlessDone; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(twice.localScale().x, 2);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(twice.localScale().x, 1);  // back where it began
    EXPECT_EQ(twiceDone, 1);
    PlayedSeconds(10.25f);
    EXPECT_EQ(endlessDone, 0);
    EXPECT_EQ(loop.CompletedLoops(), 22);
    EXPECT_GT(endless.localScale().x, 1);
    EXPECT_LT(endless.localScale().x, 2);
}

TEST_F(TweenTest, KillingAnObjectsTweensFreezesOrFinishesThem) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    for (const Case& c : {Case{false, -1, 0}, Case{true, 3, 1}}) {
        SCOPED_TRACE(c.complete);
        GameObject& object = Object();
        object.SetLocalPosition({0, 0, 0});
        int completions = 0;
        Tweens().MoveLocal(object, {3, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Tweens().Scale(object, {2, 2, 1}, 1);
        GameObject& other = Object();
        Tweens().MoveLocal(other, {9, 9, 0}, 1);
        Seconds(0.5f);
        const float midway = object.localPosition().x;
        EXPECT_EQ(Tweens().Kill(object, c.complete), 2);
        Seconds(1);
        EXPECT_FLOAT_EQ(object.localPosition().x, c.complete ? c.expectedX : midway);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_FLOAT_EQ(other.localPosition().x, 9);  // other objects' tweens went on
    }
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweens) {
    GameObject& object = Object();
    Tweens().MoveLocal(object, {3, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    harness.RunFrames(2);
    object.Destroy();
    harness.RunFrames(2);  // the tween must not touch the freed object
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
    GameObject& scaled = Object();
    GameObject& real = Object();
    Tweens().MoveLocal(scaled, {5, 1, 0}, 0.5f);
    Tweens().MoveLocal(real, {5, 1, 0}, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(scaled.localPosition().x, 1);
    EXPECT_FLOAT_EQ(real.localPosition().x, 5);
}

TEST_F(TweenTest, ShakesStayWithinStrengthFadeOutAndEndAtTheStart) {
    struct Case {
        bool fadeOut;
        float randomness;
    };
    for (const Case& c : {Case{true, 90}, Case{false, 90}, Case{true, 0}}) {
        SCOPED_TRACE(c.fadeOut);
        GameObject& object = Object();
        const Vector3 origin = object.localPosition();
        Tweens().ShakePosition(object, 1, {0.5f, 0.5f, 0}, 10, c.randomness, c.fadeOut);
        float earlyPeak = 0;
        float latePeak = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            harness.RunFrames(1);
            const float offset = (object.localPosition() - origin).Magnitude();
            EXPECT_LE(offset, 0.5f + 1e-5f);
            if (frame <= 20) earlyPeak = std::max(earlyPeak, offset);
            if (frame > 50) latePeak = std::max(latePeak, offset);
        }
        EXPECT_GT(earlyPeak, 0.25f);
        if (c.fadeOut) {
            EXPECT_LT(latePeak, 0.5f * earlyPeak);
        }
        EXPECT_EQ(object.localPosition(), origin);
    }
}

TEST_F(TweenTest, ShakePathAlternatesDirectionWithoutRandomness) {
    const auto path = Tweens().MakeShakePath(1, {1, 1, 0}, 10, 0, false);
    ASSERT_EQ(path.points.size(), 11u);
    EXPECT_EQ(path.points.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(path.points.back(), (Vector3{0, 0, 0}));
    for (std::size_t i = 2; i + 1 < path.points.size(); ++i) {
        // Each shake points exactly opposite the previous one at full strength.
        EXPECT_NEAR(path.points[i].x, -path.points[i - 1].x, 1e-4);
        EXPECT_NEAR(path.points[i].y, -path.points[i - 1].y, 1e-4);
        EXPECT_NEAR(path.points[i].Magnitude(), 1, 1e-4);
    }
    EXPECT_FLOAT_EQ(path.segmentEnds.back(), 1);
}

}  // namespace
