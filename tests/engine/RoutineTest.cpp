#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

// A component whose routines are written by each test.
class Host : public Component {
public:
    using Component::StartRoutine;
};

class RoutineTest : public ::testing::Test {
protected:
    Host& NewHost(const std::string& name = "Host") {
        return harness.ActiveScene().Create(name).Add<Host>();
    }
    // Frames from the start until the routine finishes (0: within the starting frame).
    int FramesUntilDone(const std::function<Routine(bool&)>& make, int cap = 1000) {
        bool done = false;
        Host& host = NewHost();
        host.StartRoutine(make(done));
        int frames = 0;
        while (!done && frames < cap) {
            harness.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    HeadlessHarness harness;
};

Routine SetWhenDone(bool& done, std::function<Routine()> body) {
    co_await body();
    done = true;
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        ++steps;
        co_await NextFrame{};
        ++steps;
    };
    Host& host = NewHost();
    const RoutineHandle handle = host.StartRoutine(routine());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.Running());
    harness.RunFrames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, EachWaitKindResumesOnTheScriptedClock) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine()> body;
        int expectedFrames;
    };
    const Case cases[] = {
        {"next frame", 1, []() -> Routine { co_await NextFrame{}; }, 1},
        {"end of frame", 1, []() -> Routine { co_await WaitEndOfFrame{}; }, 1},
        {"half a second", 1, []() -> Routine { co_await WaitSeconds{0.5f}; }, 30},
        {"zero seconds still waits a frame", 1, []() -> Routine { co_await WaitSeconds{0}; }, 1},
        {"scaled time at half speed", 0.5f, []() -> Routine { co_await WaitSeconds{0.5f}; }, 60},
        {"real time ignores the scale", 0, []() -> Routine { co_await WaitRealSeconds{0.5f}; }, 30},
        {"two waits in a row", 1,
         []() -> Routine {
             co_await WaitSeconds{0.25f};
             co_await WaitRealSeconds{0.25f};
         },
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(FramesUntilDone([&](bool& done) { return SetWhenDone(done, c.body); }),
                  c.expectedFrames);
    }
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    Time::SetTimeScale(0);
    EXPECT_EQ(FramesUntilDone(
                  [](bool& done) {
                      return SetWhenDone(done, []() -> Routine { co_await WaitSeconds{0.1f}; });
                  },
                  120),
              120);
}

TEST_F(RoutineTest, RealTimeWaitEndsInTheFirstFrameBackFromTheBackground) {
    bool done = false;
    NewHost().StartRoutine(SetWhenDone(done, []() -> Routine { co_await WaitRealSeconds{300}; }));
    harness.RunFrames(10);
    harness.SendToBackground(400);
    EXPECT_FALSE(done);
    harness.RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAfterUpdate) {
    int checks = 0;
    bool open = false;
    bool done = false;
    NewHost().StartRoutine(SetWhenDone(done, [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
    }));
    harness.RunFrames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    harness.RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInsideTheCallerAndPassTheirErrorsUp) {
    std::vector<std::string> steps;
    auto inner = [&](bool fail) -> Routine {
        steps.push_back("inner");
        co_await NextFrame{};
        if (fail) throw std::runtime_error("inner failed");
        steps.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        co_await inner(false);
        steps.push_back("after first");
        try {
            co_await inner(true);
        } catch (const std::runtime_error& e) {
            steps.push_back(std::string("caught ") + e.what());
        }
    };
    NewHost().StartRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"inner"}));
    harness.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner done", "after first", "inner",
                                               "caught inner failed"}));
}

TEST_F(RoutineTest, AnEscapingExceptionEndsOnlyThatRoutineAndNamesTheOwner) {
    ErrorCapture capture;
    int healthySteps = 0;
    auto faulty = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    auto healthy = [&]() -> Routine {
        for (;;) {
            ++healthySteps;
            co_await NextFrame{};
        }
    };
    Host& host = NewHost("Pourer");
    const RoutineHandle failing = host.StartRoutine(faulty());
    host.StartRoutine(healthy());
    harness.RunFrames(3);
    EXPECT_FALSE(failing.Running());
    EXPECT_EQ(healthySteps, 4);
    EXPECT_EQ(capture.errors, (std::vector<std::string>{"Routine on 'Pourer' failed: bad step"}));
}

// Counts live routine frames: a stopped routine must free its frame (and its locals) at once.
struct FrameCounter {
    int* live;
    explicit FrameCounter(int* counter) : live(counter) { ++*live; }
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;
    ~FrameCounter() { --*live; }
};

Routine Forever(int* live, int* steps) {
    FrameCounter counter(live);
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine ForeverNested(int* live, int* steps) {
    FrameCounter counter(live);
    co_await Forever(live, steps);
}

TEST_F(RoutineTest, RoutinesStopOneByOneAllAtOnceAndWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(Host&, RoutineHandle&)> stop;
        bool secondStillRuns;
        int firstSteps;  // a destroyed owner's routines still run in the frame of the request
    };
    const Case cases[] = {
        {"by handle", [](Host& h, RoutineHandle& first) { h.StopRoutine(first); }, true, 1},
        {"all", [](Host& h, RoutineHandle&) { h.StopAllRoutines(); }, false, 1},
        {"component disabled", [](Host& h, RoutineHandle&) { h.SetEnabled(false); }, false, 1},
        {"object deactivated", [](Host& h, RoutineHandle&) { h.gameObject().SetActive(false); },
         false, 1},
        {"object destroyed", [](Host& h, RoutineHandle&) { h.gameObject().Destroy(); }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int live = 0;
        int firstSteps = 0;
        int secondSteps = 0;
        Host& host = NewHost();
        RoutineHandle first = host.StartRoutine(ForeverNested(&live, &firstSteps));
        RoutineHandle second = host.StartRoutine(Forever(&live, &secondSteps));
        EXPECT_EQ(live, 3);
        c.stop(host, first);
        harness.RunFrames(2);  // destruction, when asked for, happens at the end of the frame
        EXPECT_FALSE(first.Running());
        EXPECT_EQ(second.Running(), c.secondStillRuns);
        EXPECT_EQ(live, c.secondStillRuns ? 1 : 0);
        EXPECT_EQ(firstSteps, c.firstSteps);
        if (second.Running()) host.StopRoutine(second);
        EXPECT_EQ(live, 0);
    }
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsOwnerCanRestartRoutinesAfterADisable) {
    Host& host = NewHost();
    RoutineHandle self;
    int steps = 0;
    auto stopper = [&]() -> Routine {
        for (;;) {
            ++steps;
            if (steps == 2) host.StopRoutine(self);
            co_await NextFrame{};
        }
    };
    self = host.StartRoutine(stopper());
    harness.RunFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.Running());

    host.SetEnabled(false);
    host.SetEnabled(true);
    int live = 0;
    int more = 0;
    const RoutineHandle again = host.StartRoutine(Forever(&live, &more));
    harness.RunFrames(1);
    EXPECT_TRUE(again.Running());
    EXPECT_EQ(more, 2);
    host.StopAllRoutines();
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    ErrorCapture capture;
    Host& host = NewHost("Sleeper");
    host.gameObject().SetActive(false);
    int live = 0;
    int steps = 0;
    const RoutineHandle handle = host.StartRoutine(Forever(&live, &steps));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(capture.errors.size(), 1u);
}

}  // namespace
