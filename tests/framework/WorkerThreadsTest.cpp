#include "framework/WorkerThreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace WorkerThreads = Orin::Core::WorkerThreads;

namespace {

struct Mode {
    const char* name;
    bool threads;
};

class WorkerThreadsTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override { WorkerThreads::SetAvailable(GetParam().threads); }
    void TearDown() override { WorkerThreads::SetAvailable(true); }
};

TEST_P(WorkerThreadsTest, AJobAnswersThroughItsFutureOnTheThreadTheModeSays) {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    auto answer = WorkerThreads::Start([&ranOn] {
        ranOn = std::this_thread::get_id();
        return 42;
    });
    if (!GetParam().threads) {
        // Ready before Start returned: waiting on it must never need another thread.
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    }
    EXPECT_EQ(answer.get(), 42);
    EXPECT_EQ(ranOn == caller, !GetParam().threads);
}

TEST_P(WorkerThreadsTest, AJobsExceptionReachesTheWaiterAndVoidJobsFinish) {
    auto failing = WorkerThreads::Start([]() -> int { throw std::runtime_error("no room"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    bool ran = false;
    auto plain = WorkerThreads::Start([&ran] { ran = true; });
    plain.get();
    EXPECT_TRUE(ran);
}

// A job that counts to `steps`, one step a call.
std::function<std::optional<int>()> Counter(int steps, int* calls) {
    return [steps, calls]() -> std::optional<int> {
        if (++*calls < steps) return std::nullopt;
        return *calls;
    };
}

TEST_P(WorkerThreadsTest, ASteppedJobRunsAllItsStepsWhereItIsNotSliced) {
    int calls = 0;
    auto answer = WorkerThreads::StartSteps<int>(Counter(50, &calls));
    EXPECT_EQ(answer.get(), 50);
    EXPECT_EQ(WorkerThreads::Queued(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkerThreadsTest,
                         ::testing::Values(Mode{"WithThreads", true},
                                           Mode{"WithoutThreads", false}),
                         [](const auto& mode) { return std::string(mode.param.name); });

}  // namespace

namespace {

// The browser's mode: no threads, and stepped jobs wait for the frame loop's slices.
class SlicedWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorkerThreads::SetAvailable(false);
        WorkerThreads::SetSliced(true);
    }
    void TearDown() override {
        while (WorkerThreads::RunQueued(std::chrono::seconds(1))) {
        }
        WorkerThreads::SetSliced(false);
        WorkerThreads::SetAvailable(true);
    }
};

TEST_F(SlicedWorkTest, StepsRunOnlyInTheSlicesAFrameLoopGives) {
    int calls = 0;
    auto answer = WorkerThreads::StartSteps<int>(Counter(5, &calls));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(WorkerThreads::Queued(), 1u);
    // A spent budget still runs one step, so a job always moves on.
    EXPECT_TRUE(WorkerThreads::RunQueued(std::chrono::steady_clock::duration::zero()));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_FALSE(WorkerThreads::RunQueued(std::chrono::seconds(1)));
    EXPECT_EQ(answer.get(), 5);
    EXPECT_EQ(WorkerThreads::Queued(), 0u);
}

TEST_F(SlicedWorkTest, JobsTakeTurnsAndFinishRunsOneToItsEnd) {
    int first = 0, second = 0;
    auto a = WorkerThreads::StartSteps<int>(Counter(1000, &first));
    auto b = WorkerThreads::StartSteps<int>(Counter(3, &second));
    WorkerThreads::Finish(b);  // a wait on the page: the queue runs here until b is done
    EXPECT_EQ(b.get(), 3);
    EXPECT_GE(first, 1);
    EXPECT_EQ(WorkerThreads::Queued(), 1u);
    WorkerThreads::Finish(a);
    EXPECT_EQ(a.get(), 1000);
}

TEST_F(SlicedWorkTest, AStepsExceptionReachesTheWaiterAndTheQueueGoesOn) {
    auto failing = WorkerThreads::StartSteps<int>(
        []() -> std::optional<int> { throw std::runtime_error("no room"); });
    int calls = 0;
    auto fine = WorkerThreads::StartSteps<int>(Counter(2, &calls));
    EXPECT_FALSE(WorkerThreads::RunQueued(std::chrono::seconds(1)));
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(fine.get(), 2);
}

}  // namespace
