#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/CloneMap.h"
#include "engine/Collider2D.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

CallLog Matching(const CallLog& log, const std::string& prefix) {
    CallLog out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

CallLog First(const CallLog& log, std::size_t count) {
    return CallLog(log.begin(), log.begin() + static_cast<long>(std::min(count, log.size())));
}

// Records where in the frame each wait kind resumes, beside the component hooks.
class PhaseProbe : public Recorder {
public:
    using Recorder::Recorder;
    CallLog* log = nullptr;

protected:
    void Start() override {
        Recorder::Start();
        StartRoutine(Waiter("NextFrame", 0));
        StartRoutine(Waiter("EndOfFrame", 1));
    }

private:
    Routine Waiter(std::string label, int kind) {
        for (;;) {
            if (kind == 0) co_await NextFrame{};
            if (kind == 1) co_await WaitEndOfFrame{};
            log->push_back("P.routine:" + label);
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The drawing phase is part of the frame here.
    LifecycleTest() { harness.Platform().SetDraws(true); }

    CallLog log;  // outlives the harness, whose shutdown still logs
    HeadlessHarness harness;
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    harness.Build([&](Scene& scene) { scene.Create("P").Add<PhaseProbe>(log).log = &log; });
    harness.RunFrames(2);
    log.clear();
    harness.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"P.Update", "P.routine:NextFrame", "P.OnAfterUpdate", "P.LateUpdate",
                            "P.OnDraw", "P.routine:EndOfFrame", "P.OnEndOfFrame"}));
}

TEST_F(LifecycleTest, ABackendThatDoesNotDrawGetsNoDrawPhase) {
    harness.Platform().SetDraws(false);
    harness.Build([&](Scene& scene) { scene.Create("P").Add<PhaseProbe>(log).log = &log; });
    harness.RunFrames(3);
    EXPECT_TRUE(Matching(log, "P.OnDraw").empty());
    EXPECT_EQ(harness.Platform().FramesRendered(), 0);
    EXPECT_EQ(harness.GetEngine().LastDrawList().Size(), 0u);
    EXPECT_EQ(Matching(log, "P.OnEndOfFrame").size(), 3u) << "the rest of the frame still runs";
    EXPECT_EQ(Matching(log, "P.routine:EndOfFrame").size(), 3u);
}

TEST_F(LifecycleTest, CreationCallsDependOnTheObjectBeingActive) {
    struct Case {
        bool active;
        CallLog atCreation;
        CallLog firstFrame;
    };
    const Case cases[] = {
        {true, {"O.Awake", "O.OnEnable"}, {"O.Awake", "O.OnEnable", "O.Start", "O.Update"}},
        {false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        log.clear();
        GameObject& object = harness.ActiveScene().Create("O");
        object.SetActive(c.active);
        object.Add<Recorder>(log);
        EXPECT_EQ(log, c.atCreation);
        harness.RunFrames(1);
        EXPECT_EQ(First(log, c.firstFrame.size()), c.firstFrame);
        object.Destroy();
        harness.RunFrames(1);
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndStartsOnlyOnce) {
    GameObject& object = harness.ActiveScene().Create("O");
    object.SetActive(false);
    object.Add<Recorder>(log);
    harness.RunFrames(1);
    object.SetActive(true);
    harness.RunFrames(1);
    object.SetActive(false);
    object.SetActive(true);
    harness.RunFrames(1);
    EXPECT_EQ(
        Matching(log, "O."),
        (CallLog{"O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.OnAfterUpdate", "O.LateUpdate",
                 "O.OnDraw", "O.OnEndOfFrame", "O.OnDisable", "O.OnEnable", "O.Update",
                 "O.OnAfterUpdate", "O.LateUpdate", "O.OnDraw", "O.OnEndOfFrame"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildrenAndSkipsTheirUpdates) {
    GameObject& parent = harness.ActiveScene().Create("Parent");
    GameObject& child = parent.CreateChild("Child");
    child.Add<Recorder>(log);
    harness.RunFrames(1);
    log.clear();
    parent.SetActive(false);
    harness.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"Child.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, SceneBuildWakesObjectsAfterTheAssemblyHasWiredThem) {
    struct Wired : Component {
        int* seen = nullptr;
        int value = 0;
        void Awake() override { *seen = value; }
    };
    int seen = -1;
    harness.Build([&](Scene& scene) {
        auto& wired = scene.Create("W").Add<Wired>();
        wired.seen = &seen;
        EXPECT_EQ(seen, -1);  // not awoken yet
        wired.value = 7;
    });
    EXPECT_EQ(seen, 7);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Recorder& spawner = harness.ActiveScene().Create("Spawner").Add<Recorder>(log);
    bool spawned = false;
    spawner.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        harness.ActiveScene().Create("New").Add<Recorder>(log);
    };
    harness.RunFrames(2);
    EXPECT_EQ(Matching(log, "New.Update").size(), 1u);
    const CallLog created = Matching(log, "New.");
    ASSERT_GE(created.size(), 4u);
    EXPECT_EQ(CallLog(created.begin(), created.begin() + 4),
              (CallLog{"New.Awake", "New.OnEnable", "New.Start", "New.Update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject& parent = harness.ActiveScene().Create("Parent");
    Recorder& recorder = parent.Add<Recorder>(log);
    parent.CreateChild("Child").Add<Recorder>(log);
    harness.RunFrames(1);
    log.clear();
    recorder.onUpdate = [&] {
        parent.Destroy();
        parent.Destroy();  // a second request changes nothing
    };
    harness.RunFrames(1);
    const CallLog expectedTail{"Parent.OnEndOfFrame", "Child.OnEndOfFrame", "Parent.OnDisable",
                               "Parent.OnDestroy",    "Child.OnDisable",    "Child.OnDestroy"};
    ASSERT_GE(log.size(), expectedTail.size());
    EXPECT_EQ(CallLog(log.end() - static_cast<long>(expectedTail.size()), log.end()), expectedTail);
    EXPECT_EQ(harness.Find("Parent"), nullptr);
    EXPECT_EQ(harness.Find("Child"), nullptr);
    EXPECT_TRUE(harness.ActiveScene().Objects().empty());
}

TEST_F(LifecycleTest, ExceptionsAreReportedWithTheObjectAndTheFrameGoesOn) {
    ErrorCapture capture;
    Recorder& faulty = harness.ActiveScene().Create("Faulty").Add<Recorder>(log);
    harness.ActiveScene().Create("Healthy").Add<Recorder>(log);
    faulty.onUpdate = [] { throw std::runtime_error("boom"); };
    faulty.onLateUpdate = [] { throw 42; };
    harness.RunFrames(2);
    EXPECT_EQ(Matching(log, "Healthy.Update").size(), 2u);
    EXPECT_EQ(Matching(log, "Faulty.Update").size(), 2u);  // still called next frame
    EXPECT_EQ(Matching(log, "Healthy.LateUpdate").size(), 2u);
    ASSERT_EQ(capture.errors.size(), 4u);
    EXPECT_EQ(capture.errors[0], "Update of 'Faulty' failed: boom");
    EXPECT_EQ(capture.errors[1], "LateUpdate of 'Faulty' failed: unknown exception");
}

TEST_F(LifecycleTest, ApplicationNoticesReachLiveComponentsOnly) {
    harness.ActiveScene().Create("Live").Add<Recorder>(log);
    GameObject& sleeping = harness.ActiveScene().Create("Off");
    sleeping.Add<Recorder>(log).SetEnabled(false);
    harness.RunFrames(1);
    log.clear();
    harness.SendToBackground(5);
    harness.Quit();
    EXPECT_EQ(Matching(log, "Off."), CallLog{});
    CallLog notices;
    for (const auto& line : Matching(log, "Live."))
        if (line.find("Focus") != std::string::npos || line.find("Pause") != std::string::npos ||
            line.find("Quit") != std::string::npos)
            notices.push_back(line);
    EXPECT_EQ(notices,
              (CallLog{"Live.Focus-", "Live.Pause+", "Live.Pause-", "Live.Focus+", "Live.Quit"}));
    EXPECT_TRUE(harness.GetEngine().QuitRequested());
}

// A template with a child and a component that points at that child.
class Holder : public Cloneable<Holder> {
public:
    GameObject* part = nullptr;
    int value = 0;
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
    void OnCloned(const CloneMap& map) override { part = map.Remap(part); }
};

TEST_F(LifecycleTest, CopyingATemplateCopiesChildrenComponentsAndInnerReferences) {
    Scene& scene = harness.ActiveScene();
    GameObject& original = scene.Create("Tube");
    original.SetActive(false);  // templates wait inactive
    GameObject& glass = original.CreateChild("Glass");
    glass.SetLocalPosition({1, 2, 3});
    auto& holder = original.Add<Holder>();
    holder.part = &glass;
    holder.value = 5;
    glass.Add<Collider2D>().sortingOrder = 4;

    GameObject& copy = scene.Instantiate(original);
    copy.SetActive(true);
    auto* copied = copy.Get<Holder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copy.children().size(), 1u);
    GameObject* copiedGlass = copy.children()[0];
    EXPECT_EQ(copied->part, copiedGlass);
    EXPECT_EQ(copied->value, 5);
    EXPECT_TRUE(copied->awoken);
    EXPECT_FALSE(holder.awoken);
    EXPECT_EQ(copiedGlass->localPosition(), (Vector3{1, 2, 3}));
    ASSERT_NE(copiedGlass->Get<Collider2D>(), nullptr);
    EXPECT_EQ(copiedGlass->Get<Collider2D>()->sortingOrder, 4);
}

TEST_F(LifecycleTest, CopyingATemplateWithAnUncopyableComponentFailsWithoutLeftovers) {
    Scene& scene = harness.ActiveScene();
    GameObject& original = scene.Create("Template");
    original.CreateChild("Fine").Add<Holder>();
    original.Add<Recorder>(log);  // declares no copy
    const std::size_t before = scene.Objects().size();
    EXPECT_THROW(scene.Instantiate(original), std::logic_error);
    EXPECT_EQ(scene.Objects().size(), before);
    harness.RunFrames(1);  // the registry holds no dangling entries
}

TEST_F(LifecycleTest, WorldTransformComposesParentPositionRotationAndScale) {
    GameObject& parent = harness.ActiveScene().Create("Parent");
    parent.SetLocalPosition({10, 0, 1});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("Child");
    child.SetLocalPosition({1, 0, 2});
    const Vector3 world = child.position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(world.z, 3, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 90);
    child.SetPosition({10, 4, 0});
    EXPECT_NEAR(child.localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child.localPosition().y, 0, 1e-5);
    // Reparenting with keepWorldPosition leaves the object where it was.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, 4, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 90);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughEveryLevel) {
    GameObject& top = harness.ActiveScene().Create("Top");
    top.SetLocalRotation(90);
    top.SetLocalScale({2, 2, 1});
    GameObject& middle = top.CreateChild("Middle");
    middle.SetLocalPosition({1, 0, 0});
    middle.SetLocalRotation(90);
    middle.SetLocalScale({1, 3, 1});
    GameObject& bottom = middle.CreateChild("Bottom");
    bottom.SetLocalPosition({1, 1, 0});
    // Middle sits at (0, 2), turned 180 degrees and scaled (2, 6); bottom at (0, 2) - (2, 6).
    EXPECT_NEAR(middle.position().y, 2, 1e-5);
    EXPECT_NEAR(bottom.position().x, -2, 1e-5);
    EXPECT_NEAR(bottom.position().y, -4, 1e-5);
    EXPECT_FLOAT_EQ(bottom.rotation(), 180);
    const Vector3 point = bottom.TransformPoint({1, 0, 0});
    EXPECT_NEAR(point.x, -4, 1e-5);
    EXPECT_NEAR(point.y, -4, 1e-5);
    const Vector3 back = bottom.InverseTransformPoint(point);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

}  // namespace
