#include "framework/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Orin::Core::MainThreadQueue;

namespace {

TEST(MainThreadQueueTest, CallbacksFromManyThreadsRunOnceOnTheMainThreadInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kPostsPerThread = 1250;
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ranByThread(kThreads);  // touched by the main thread only
    int ranElsewhere = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                if (i % 100 == 0) queue.DispatchToMainThread(nullptr);  // ignored
                queue.DispatchToMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++ranElsewhere;
                    ranByThread[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    // The main thread keeps running frames while the others post.
    while (finished.load() < kThreads) queue.RunPending();
    for (std::thread& poster : posters) poster.join();
    queue.RunPending();

    EXPECT_EQ(ranElsewhere, 0);
    EXPECT_EQ(queue.PendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ranByThread[t].size(), static_cast<std::size_t>(kPostsPerThread)) << t;
        for (int i = 0; i < kPostsPerThread; ++i) ASSERT_EQ(ranByThread[t][i], i) << t;
    }
}

TEST(MainThreadQueueTest, CallbackPostedWhileRunningWaitsForTheNextCall) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.DispatchToMainThread([&] {
        ran.push_back("first");
        queue.DispatchToMainThread([&] { ran.push_back("posted-while-running"); });
    });
    queue.DispatchToMainThread([&] { ran.push_back("second"); });

    queue.RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.RunPending();
    EXPECT_EQ(ran.back(), "posted-while-running");
}

TEST(MainThreadQueueTest, FailingCallbackPropagatesAndTheRestRunNextTimeInOrder) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.DispatchToMainThread([&] { ran.push_back("a"); });
    queue.DispatchToMainThread([] { throw std::runtime_error("callback failed"); });
    queue.DispatchToMainThread([&] { ran.push_back("b"); });
    queue.DispatchToMainThread([&] { ran.push_back("c"); });

    EXPECT_THROW(queue.RunPending(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    queue.DispatchToMainThread([&] { ran.push_back("posted-after"); });
    queue.RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "posted-after"}));
}

}  // namespace
