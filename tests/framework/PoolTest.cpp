#include "framework/Pool.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using Orin::Core::Architecture::Pool::IPool;
using Orin::Core::Architecture::Pool::IPoolMember;
using Orin::Core::Architecture::Pool::Pool;

namespace {

class Spark final : public IPoolMember<Spark> {
public:
    explicit Spark(std::deque<Spark>& scene) : scene_(scene) {}

    IPool<Spark>* Pool() const override { return pool_; }
    void SetPool(IPool<Spark>* pool) override { pool_ = pool; }
    bool InPool() const override { return inPool_; }
    void SetInPool(bool inPool) override { inPool_ = inPool; }
    Spark& Clone() override { return scene_.emplace_back(scene_); }

private:
    std::deque<Spark>& scene_;
    IPool<Spark>* pool_ = nullptr;
    bool inPool_ = false;
};

TEST(PoolTest, ReusesReturnedMembersLastFirstAndClonesOnlyWhenAllowed) {
    std::deque<Spark> scene;
    Spark& prototype = scene.emplace_back(scene);
    Pool<Spark> pool;

    try {
        (void)pool.TakeInstance(false);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Pool memebers are not available to take");
    }
    EXPECT_THROW((void)pool.TakeInstance(true), std::logic_error);  // nothing to clone yet

    pool.PushPrototype(prototype);
    Spark& a = pool.TakeInstance(true);
    Spark& b = pool.TakeInstance(true);
    EXPECT_NE(&a, &prototype);
    EXPECT_NE(&a, &b);

    pool.PushInstance(a);
    pool.PushInstance(b);
    EXPECT_TRUE(b.InPool());
    EXPECT_EQ(b.Pool(), &pool);
    EXPECT_EQ(&pool.TakeInstance(false), &b);
    EXPECT_FALSE(b.InPool());
    EXPECT_EQ(&pool.TakeInstance(true), &a);
    EXPECT_EQ(scene.size(), 3u);
}

}  // namespace
