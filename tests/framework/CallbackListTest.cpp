#include "framework/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Orin::Core::CallbackList;
using Orin::Core::Subscription;

TEST(CallbackListTest, RunsSubscribersInSubscriptionOrderAndStopsOnDroppedTokens) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Subscription a = list.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = list.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
    b.Reset();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, ChangesDuringInvokeApplyToTheNextCall) {
    CallbackList<> list;
    std::vector<std::string> calls;
    Subscription late;
    Subscription second;
    Subscription first = list.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed while the list runs: skipped
        if (!late.Active()) late = list.Subscribe([&] { calls.push_back("late"); });
    });
    second = list.Subscribe([&] { calls.push_back("second"); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(CallbackListTest, TokenOutlivingTheListIsHarmless) {
    Subscription token;
    {
        auto list = std::make_unique<CallbackList<>>();
        token = list->Subscribe([] {});
        EXPECT_TRUE(token.Active());
    }
    EXPECT_FALSE(token.Active());
    token.Reset();
}

TEST(CallbackListTest, ExceptionStopsTheRestAndReachesTheCaller) {
    CallbackList<> list;
    int after = 0;
    list.AddPersistent([] { throw std::runtime_error("boom"); });
    list.AddPersistent([&] { ++after; });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}
