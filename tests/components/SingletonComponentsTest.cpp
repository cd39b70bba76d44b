// Shared-instance components, the main-thread helper and the keyed-component dictionary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "components/ClassEncapsulator.h"
#include "components/DictionaryBuilder.h"
#include "components/MainThreadHelper.h"
#include "framework/OrinLog.h"
#include "platform/headless/HeadlessHarness.h"

using namespace Orin::Core;
using namespace Orin::Core::Architecture;

namespace {

class Counter {
public:
    int value = 0;
};
class CounterHolder : public ClassEncapsulator<Counter> {
public:
    int firstReferences = 0;

protected:
    void OnFirstReference() override { ++firstReferences; }
    Counter& GetEncapsulatedClass() override { return counter; }

private:
    Counter counter;
};

TEST(ClassEncapsulatorTest, TheFirstReferenceHookRunsOnceAndEveryAccessAnswersTheSameObject) {
    HeadlessHarness harness;
    CounterHolder* holder = nullptr;
    harness.Build([&](Scene& scene) { holder = &scene.Create("Holder").Add<CounterHolder>(); });
    EXPECT_EQ(holder->firstReferences, 0);
    holder->EncapsulatedClass().value = 4;
    EXPECT_EQ(holder->EncapsulatedClass().value, 4);
    EXPECT_EQ(holder->firstReferences, 1);
}

// Notes its first Update, to show the helper's callbacks run after the regular updates.
class Recorderish : public Component {
public:
    std::vector<std::string>* ran = nullptr;

protected:
    void Update() override {
        if (!noted) ran->push_back("update");
        noted = true;
    }

private:
    bool noted = false;
};

TEST(MainThreadHelperTest, RunsQueuedCallbacksInItsLateStepOnceEachInOrder) {
    HeadlessHarness harness;
    Helper::MainThreadHelper& helper = Helper::MainThreadHelper::Instance();
    EXPECT_EQ(&Helper::MainThreadHelper::Instance(), &helper);
    EXPECT_EQ(&helper.gameObject().scene(), &harness.GetEngine().KeptScene());

    std::vector<std::string> ran;
    std::thread worker([&helper, &ran] {
        for (int i = 0; i < 3; ++i)
            helper.DispatchToMainThread(
                [&ran, i] { ran.push_back("worker " + std::to_string(i)); });
        helper.DispatchToMainThread({});  // ignored
    });
    worker.join();
    // Queued during the run: waits for the next frame.
    helper.DispatchToMainThread([&] {
        ran.push_back("main");
        helper.DispatchToMainThread([&] { ran.push_back("next frame"); });
    });
    // The late step runs after the frame's updates.
    harness.Build([&](Scene& scene) {
        auto& probe = scene.Create("Probe").Add<Recorderish>();
        probe.ran = &ran;
    });
    harness.RunFrames(1);
    EXPECT_EQ(ran,
              (std::vector<std::string>{"update", "worker 0", "worker 1", "worker 2", "main"}));
    harness.RunFrames(1);
    EXPECT_EQ(ran.back(), "next frame");
    const std::size_t count = ran.size();
    harness.RunFrames(3);
    EXPECT_EQ(ran.size(), count) << "nothing runs twice";
}

TEST(MainThreadHelperTest, ASecondHelperRemovesItsOwnObject) {
    HeadlessHarness harness;
    Helper::MainThreadHelper& helper = Helper::MainThreadHelper::Instance();
    GameObject* extra = nullptr;
    harness.Build([&](Scene& scene) {
        extra = &scene.Create("Extra");
        extra->Add<Helper::MainThreadHelper>();
    });
    EXPECT_TRUE(extra->IsDestroyPending());
    EXPECT_EQ(&Helper::MainThreadHelper::Instance(), &helper);
}

class Slot : public Component, public IDictionaryValue<int> {
public:
    explicit Slot(int key) : key_(key) {}
    int DictionaryKey() const override { return key_; }

private:
    int key_;
};
class PlainSlot : public Slot {
public:
    using Slot::Slot;
};

TEST(DictionaryBuilderTest, CollectsKeyedComponentsAtAndUnderTheRootOfTheAskedType) {
    HeadlessHarness harness;
    GameObject* root = nullptr;
    std::vector<Slot*> expected;
    harness.Build([&](Scene& scene) {
        root = &scene.Create("Root");
        expected.push_back(&root->Add<Slot>(1));
        GameObject& child = root->CreateChild("Child");
        child.Hide();
        expected.push_back(&child.Add<PlainSlot>(2));
        expected.push_back(&child.CreateChild("Grandchild").Add<Slot>(3));
        scene.Create("Outside").Add<Slot>(4);
    });
    const auto all = DictionaryBuilder::GetDictionary<int, Slot>(*root);
    ASSERT_EQ(all.size(), 3u);
    for (Slot* slot : expected) EXPECT_EQ(all.at(slot->DictionaryKey()), slot);

    const auto plain = DictionaryBuilder::GetDictionary<int, PlainSlot>(*root);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain.begin()->first, 2);
}

TEST(DictionaryBuilderTest, ARepeatedKeyIsAnError) {
    HeadlessHarness harness;
    GameObject* root = nullptr;
    harness.Build([&](Scene& scene) {
        root = &scene.Create("Root");
        root->Add<Slot>(7);
        root->CreateChild("Child").Add<Slot>(7);
    });
    try {
        DictionaryBuilder::GetDictionary<int, Slot>(*root);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Key 7 is duplicated");
    }
}

}  // namespace
