#include "framework/WorkerThreads.h"

#include <gtest/gtest.h>

#include <chrono>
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

INSTANTIATE_TEST_SUITE_P(Modes, WorkerThreadsTest,
                         ::testing::Values(Mode{"WithThreads", true},
                                           Mode{"WithoutThreads", false}),
                         [](const auto& mode) { return std::string(mode.param.name); });

}  // namespace
