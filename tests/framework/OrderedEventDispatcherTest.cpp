#include "framework/OrderedEventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Orin::Core::OrderedEventDispatcher;
using Orin::Core::SceneEvent;
using Orin::Core::Subscription;

namespace {

class OrderedEventDispatcherTest : public ::testing::Test {
protected:
    SceneEvent& AddEvent(std::vector<std::string> names) {
        auto event = std::make_unique<SceneEvent>();
        for (const std::string& name : names) event->Bind([this, name] { calls.push_back(name); });
        SceneEvent& added = *event;
        dispatcher.Listeners().push_back(std::move(event));
        return added;
    }

    OrderedEventDispatcher dispatcher;
    std::vector<std::string> calls;
};

TEST_F(OrderedEventDispatcherTest, RunsEventsInListOrderAndSkipsUnsetEntries) {
    AddEvent({"a1", "a2"});
    dispatcher.Listeners().push_back(nullptr);
    SceneEvent& last = AddEvent({"c1"});
    AddEvent({});
    Subscription runtime = last.AddListener([this] { calls.push_back("c-runtime"); });

    dispatcher.Dispatch();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "c1", "c-runtime"}));
    EXPECT_EQ(dispatcher.ListenersCount(), 4u);
    EXPECT_EQ(dispatcher.FinalListenersCount(), 3u);  // run-time listeners are not scene-bound

    dispatcher.SetListeners({});
    dispatcher.Dispatch();
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(dispatcher.FinalListenersCount(), 0u);
}

TEST_F(OrderedEventDispatcherTest, FailingCallbackStopsTheDispatchAndReachesTheCaller) {
    SceneEvent& failing = AddEvent({"first"});
    failing.Bind([] { throw std::runtime_error("broken wiring"); });
    failing.Bind([this] { calls.push_back("after-in-same-event"); });
    AddEvent({"next-event"});

    EXPECT_THROW(dispatcher.Dispatch(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
