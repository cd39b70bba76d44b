#include "framework/MultiPrototypesPool.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using Orin::Core::Subscription;
using Orin::Core::Architecture::Pool::IMultiPrototypesPool;
using Orin::Core::Architecture::Pool::IMultiPrototypesPoolMember;
using Orin::Core::Architecture::Pool::MultiPrototypesPool;

namespace {

class SceneMember;

// Stands in for the scene: it owns every member, clones included.
struct TestScene {
    std::deque<std::unique_ptr<SceneMember>> objects;
    int nextInstanceId = 1;
    SceneMember& Create();
};

// Behaves like the scene's pool member component: its own instance id is its prototype id until
// one is set, and a clone carries the id of what it was cloned from.
class SceneMember final : public IMultiPrototypesPoolMember<SceneMember> {
public:
    SceneMember(TestScene& scene, int instanceId) : scene_(scene), instanceId_(instanceId) {}

    IMultiPrototypesPool<SceneMember>* Pool() const override { return pool_; }
    void SetPool(IMultiPrototypesPool<SceneMember>* pool) override { pool_ = pool; }
    int PrototypeId() const override { return overridden_ ? prototypeId_ : instanceId_; }
    void SetPrototypeId(int id) override {
        prototypeId_ = id;
        overridden_ = true;
    }
    bool InPool() const override { return inPool_; }
    void SetInPool(bool inPool) override { inPool_ = inPool; }
    SceneMember& Clone() override {
        SceneMember& copy = scene_.Create();
        copy.SetPrototypeId(PrototypeId());
        return copy;
    }

private:
    TestScene& scene_;
    int instanceId_;
    IMultiPrototypesPool<SceneMember>* pool_ = nullptr;
    int prototypeId_ = 0;
    bool overridden_ = false;
    bool inPool_ = false;
};

SceneMember& TestScene::Create() {
    objects.push_back(std::make_unique<SceneMember>(*this, nextInstanceId++));
    return *objects.back();
}

class MultiPrototypesPoolTest : public ::testing::Test {
protected:
    MultiPrototypesPoolTest() : prototype(scene.Create()) { pool.PushPrototype(prototype); }

    int Active() { return pool.GetActiveMembersCountValueHandle(prototype.PrototypeId()).Value(); }

    TestScene scene;
    SceneMember& prototype;
    MultiPrototypesPool<SceneMember> pool;
};

TEST_F(MultiPrototypesPoolTest, TakingWithNothingWaitingFailsUnlessCloningIsForced) {
    try {
        (void)pool.TakeInstance(prototype.PrototypeId(), false);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Pool memebers are not available to take");
    }
    EXPECT_EQ(Active(), 0);

    SceneMember& clone = pool.TakeInstance(prototype.PrototypeId(), true);
    EXPECT_NE(&clone, &prototype);
    EXPECT_EQ(clone.PrototypeId(), prototype.PrototypeId());
    EXPECT_EQ(clone.Pool(), &pool);
    EXPECT_FALSE(clone.InPool());
    EXPECT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(Active(), 1);
}

TEST_F(MultiPrototypesPoolTest, ReturnedMembersAreReusedLastInFirstOutWithoutCloning) {
    SceneMember& a = pool.TakeInstance(prototype.PrototypeId(), true);
    SceneMember& b = pool.TakeInstance(prototype.PrototypeId(), true);
    pool.PushInstance(a);
    pool.PushInstance(b);
    EXPECT_TRUE(a.InPool());
    EXPECT_TRUE(b.InPool());
    EXPECT_EQ(Active(), 0);

    EXPECT_EQ(&pool.TakeInstance(prototype.PrototypeId(), false), &b);
    EXPECT_EQ(&pool.TakeInstance(prototype.PrototypeId(), true), &a);
    EXPECT_FALSE(a.InPool());
    EXPECT_EQ(scene.objects.size(), 3u);  // the prototype and the two first clones only
    EXPECT_EQ(Active(), 2);
}

TEST_F(MultiPrototypesPoolTest, ReturningMoreThanWasTakenClampsTheCountAtZero) {
    std::vector<std::pair<int, int>> writes;
    Subscription token =
        pool.GetActiveMembersCountValueHandle(prototype.PrototypeId())
            .OnValueChanged.Subscribe([&](int old, int now) { writes.emplace_back(old, now); });
    SceneMember& stray = prototype.Clone();  // never taken from the pool
    pool.PushInstance(stray);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{0, -1}, {-1, 0}}));
    EXPECT_EQ(stray.Pool(), &pool);

    (void)pool.TakeInstance(prototype.PrototypeId(), false);
    EXPECT_EQ(Active(), 1);
}

TEST_F(MultiPrototypesPoolTest, CloneOfACloneReturnsToTheFirstPrototypesList) {
    SceneMember& other = scene.Create();
    pool.PushPrototype(other);
    SceneMember& clone = pool.TakeInstance(prototype.PrototypeId(), true);
    SceneMember& grandchild = clone.Clone();
    EXPECT_EQ(grandchild.PrototypeId(), prototype.PrototypeId());

    pool.PushInstance(grandchild);
    EXPECT_THROW((void)pool.TakeInstance(other.PrototypeId(), false), std::runtime_error);
    EXPECT_EQ(&pool.TakeInstance(prototype.PrototypeId(), false), &grandchild);
}

TEST_F(MultiPrototypesPoolTest, UnknownAndDuplicateIdsAreErrorsThatChangeNothing) {
    EXPECT_THROW(pool.PushPrototype(prototype), std::invalid_argument);
    EXPECT_TRUE(pool.ContainsPrototype(prototype.PrototypeId()));

    SceneMember& unregistered = scene.Create();
    EXPECT_FALSE(pool.ContainsPrototype(unregistered.PrototypeId()));
    EXPECT_THROW((void)pool.TakeInstance(unregistered.PrototypeId(), true), std::out_of_range);
    EXPECT_THROW(pool.PushInstance(unregistered), std::out_of_range);
    EXPECT_FALSE(unregistered.InPool());
    EXPECT_EQ(unregistered.Pool(), nullptr);

    // Counts can be observed before any prototype of that id exists.
    auto& handle = pool.GetActiveMembersCountValueHandle(unregistered.PrototypeId());
    EXPECT_EQ(handle.Value(), 0);
    EXPECT_EQ(&pool.GetActiveMembersCountValueHandle(unregistered.PrototypeId()), &handle);
}

}  // namespace
