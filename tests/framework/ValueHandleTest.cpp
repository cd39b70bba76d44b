#include "framework/ValueHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Orin::Core::Subscription;
using Orin::Core::ValueHandle;

TEST(ValueHandleTest, EveryWriteNotifiesOldAndNewEvenWhenUnchanged) {
    ValueHandle<int> handle(3);
    std::vector<std::pair<int, int>> seen;
    Subscription token = handle.OnValueChanged.Subscribe([&](int old, int now) {
        EXPECT_EQ(handle.Value(), now);  // stored before listeners run
        seen.emplace_back(old, now);
    });
    for (int value : {5, 5, 7}) handle.SetValue(value);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 5}, {5, 5}, {5, 7}}));
    EXPECT_EQ(handle.Value(), 7);
}

TEST(ValueHandleTest, ListenerThatWritesAgainDoesNotChangeWhatLaterListenersGet) {
    ValueHandle<std::string> handle("a");
    std::vector<std::string> later;
    Subscription first =
        handle.OnValueChanged.Subscribe([&](const std::string&, const std::string& now) {
            if (now == "b") handle.SetValue("c");
        });
    Subscription second = handle.OnValueChanged.Subscribe(
        [&](const std::string& old, const std::string& now) { later.push_back(old + now); });
    handle.SetValue("b");
    // The nested write reaches the second listener first, then the outer one arrives unchanged.
    EXPECT_EQ(later, (std::vector<std::string>{"bc", "ab"}));
    EXPECT_EQ(handle.Value(), "c");
}
