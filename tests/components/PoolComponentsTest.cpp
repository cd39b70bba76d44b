// Pooled scene objects: prototype ids through clones, returns, spawners and the sparker's pacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "components/CustomGeneralPool.h"
#include "components/GeneralPool.h"
#include "components/GeneralPoolMemberSparker.h"
#include "components/GeneralPoolMemberSpawner.h"
#include "platform/headless/HeadlessHarness.h"
#include "puzzle/Random.h"

using namespace Orin::Core::Architecture::Pool;

namespace {

// A member that records its OnClone calls, to see the hook run on the copy.
class Sparkle : public CloneableGeneralPoolMember<Sparkle> {
public:
    // Ordinary state that a clone copies. A clone of the untouched prototype ends at 1, and a
    // clone of that clone starts from 1 and ends at 2.
    int clonedCalls = 0;

protected:
    void OnClone() override { ++clonedCalls; }
};

// Gives each test a fresh pool, installed as the application's pool, and one hidden Sparkle as the
// prototype. The prototype belongs to the scene; the fixture only points to it.
class PoolComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the scene is built, so objects created there can already find the pool.
        GeneralPool::SetApplication(&pool);
        harness.Build([this](Scene& scene) {
            GameObject& object = scene.Create("Sparkle");
            object.Hide();  // a template waiting in the scene
            prototype = &object.Add<Sparkle>();
        });
    }
    // The application pool is a static setting that points into this fixture, so it has to be
    // cleared before the pool is destroyed.
    void TearDown() override { GeneralPool::SetApplication(nullptr); }

    HeadlessHarness harness;
    GeneralPool pool;
    Sparkle* prototype = nullptr;
};

TEST_F(PoolComponentsTest, ClonesOfClonesCarryTheFirstPrototypesIdAndGetOnClone) {
    // Cloned from the prototype, then from that clone, to show that the id is passed on and not
    // replaced by the id of the direct source.
    GeneralPoolMember& first = prototype->Clone();
    GeneralPoolMember& second = first.Clone();
    EXPECT_NE(&first, prototype);
    EXPECT_NE(&second.gameObject(), &first.gameObject());
    EXPECT_EQ(first.PrototypeId(), prototype->PrototypeId());
    EXPECT_EQ(second.PrototypeId(), prototype->PrototypeId());
    // Clone returns the base type. The reference cast throws if the copy is not a Sparkle, so it
    // checks the type as well.
    EXPECT_EQ(dynamic_cast<Sparkle&>(first).clonedCalls, 1);
    EXPECT_EQ(dynamic_cast<Sparkle&>(second).clonedCalls, 2) << "copied state plus its own call";
    EXPECT_EQ(prototype->clonedCalls, 0);

    // So both return to the same list and come back out of it.
    pool.PushPrototype(*prototype);
    pool.PushInstance(first);
    pool.PushInstance(second);
    // The instance returned last comes out first. With false the pool may not make a new instance,
    // so both results must come from the list.
    EXPECT_EQ(&pool.TakeInstance(prototype->PrototypeId(), false), &second);
    EXPECT_EQ(&pool.TakeInstance(prototype->PrototypeId(), false), &first);
}

TEST_F(PoolComponentsTest, PrototypesPlacedInTheSceneAreTheirOwnIdsUntilOverridden) {
    GeneralPoolMember& other =
        prototype->gameObject().scene().Create("Other").Add<GeneralPoolMember>();
    EXPECT_NE(other.PrototypeId(), prototype->PrototypeId());
    // Without an override a member is its own prototype, identified by its instance id. Setting
    // another id files it with that prototype's instances.
    EXPECT_EQ(other.PrototypeId(), other.GetInstanceID());
    other.SetPrototypeId(prototype->PrototypeId());
    EXPECT_EQ(other.PrototypeId(), prototype->PrototypeId());
}

TEST_F(PoolComponentsTest, ReturnAndDeactivateOnAMemberAlreadyInThePoolDoesNothing) {
    pool.TryPushPrototype(*prototype);
    pool.TryPushPrototype(*prototype);  // a second registration is ignored, not an error
    const int id = prototype->PrototypeId();
    // Nothing has been returned yet, so true is needed here: it lets the pool make an instance
    // when the list is empty.
    GeneralPoolMember& member = pool.TakeInstance(id, true);
    member.gameObject().Show();
    ASSERT_EQ(pool.GetActiveMembersCountValueHandle(id).Value(), 1);

    member.TryReturnToPoolAndDeactivate();
    EXPECT_TRUE(member.InPool());
    EXPECT_FALSE(member.gameObject().activeSelf());
    // Shown again while still in the pool, so that a second return which wrongly deactivated it
    // would be visible.
    member.gameObject().Show();
    member.TryReturnToPoolAndDeactivate();
    EXPECT_TRUE(member.gameObject().activeSelf()) << "a member already in the pool is left alone";

    // Listed once: one take empties the list again.
    EXPECT_EQ(&pool.TakeInstance(id, false), &member);
    // Had the second return listed the member twice, this take would hand out the same object
    // again instead of throwing.
    EXPECT_THROW(pool.TakeInstance(id, false), std::runtime_error);
}

// A pool is installed, but this prototype was never pushed to it and no pool handed it out.
// Returning must neither mark it as pooled nor register it as a side effect.
TEST_F(PoolComponentsTest, AMemberWithoutAPoolIgnoresReturns) {
    prototype->TryReturnToPool();
    prototype->TryReturnToPoolAndDeactivate();
    EXPECT_FALSE(prototype->InPool());
    EXPECT_FALSE(pool.ContainsPrototype(prototype->PrototypeId()));
}

TEST_F(PoolComponentsTest, SpawnerPlacesTheInstanceUnderItsParentAtItsPointAndShowsIt) {
    struct Case {
        bool custom;
        bool parent;
        bool point;
    };
    // The rows cover the application pool without and with a placement, and then a custom pool
    // with a parent but no point.
    for (const Case c :
         {Case{false, false, false}, Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "custom " << c.custom << " parent " << c.parent << " point " << c.point);
        GeneralPoolMemberSpawner* spawner = nullptr;
        CustomGeneralPool* custom = nullptr;
        GameObject* parent = nullptr;
        harness.Build([&](Scene& scene) {
            GameObject& object = scene.Create("Spawner");
            spawner = &object.Add<GeneralPoolMemberSpawner>();
            spawner->prototype = prototype;
            // When a custom pool is set, the spawner has to use it instead of the application's
            // pool.
            if (c.custom) custom = spawner->customGeneralPool = &object.Add<CustomGeneralPool>();
            if (c.parent) {
                parent = spawner->transformParent = &scene.Create("Parent");
                // The parent's offset differs from the point on purpose. The spawned x has to be
                // 3, the point's own position, and not 10 + 3 = 13.
                parent->SetLocalPosition({10, 0, 0});
            }
            if (c.point) {
                spawner->spawningPosition = &scene.Create("Point");
                spawner->spawningPosition->SetLocalPosition({3, 4, 0});
            }
        });
        // The pool this row's spawner must work through; registration and the active count are
        // both checked on it.
        GeneralPool& used = c.custom ? custom->GeneralPool() : pool;
        ASSERT_TRUE(used.ContainsPrototype(prototype->PrototypeId())) << "registered at creation";

        GeneralPoolMember& spawned = spawner->SpawnWithResult();
        EXPECT_NE(&spawned, prototype);
        EXPECT_TRUE(spawned.gameObject().activeInHierarchy());
        // Without a parent in the row, parent is null and the instance has to be at the top level.
        EXPECT_EQ(spawned.gameObject().parent(), parent);
        if (c.point) {
            EXPECT_FLOAT_EQ(spawned.gameObject().position().x, 3);
            EXPECT_FLOAT_EQ(spawned.gameObject().position().y, 4);
        }
        EXPECT_EQ(used.GetActiveMembersCountValueHandle(prototype->PrototypeId()).Value(), 1);
        // A returned instance is reused, not cloned again.
        spawned.TryReturnToPoolAndDeactivate();
        EXPECT_EQ(&spawner->SpawnWithResult(), &spawned);
        spawned.TryReturnToPoolAndDeactivate();
        // The application pool outlives the row, so its count is put back to 0 before the next row
        // expects exactly 1. A custom pool is made anew with its row.
        if (!c.custom) pool.GetActiveMembersCountValueHandle(prototype->PrototypeId()).SetValue(0);
    }
}

// Adds a sparker over the same pool and prototype. Active() reads the pool's count, while Alive()
// looks at the scene's objects, so tests can check either side.
class SparkerTest : public PoolComponentsTest {
protected:
    GeneralPoolMemberSparker& MakeSparker(float rate, int maxActive) {
        GeneralPoolMemberSparker* sparker = nullptr;
        harness.Build([&](Scene& scene) {
            GameObject& object = scene.Create("Sparker");
            sparker = &object.Add<GeneralPoolMemberSparker>();
            sparker->prototype = prototype;
            sparker->rate = rate;
            sparker->maxActiveStars = maxActive;
            sparker->corner_1 = &scene.Create("Corner1");
            // The corners differ in depth, 5 and 0, so a test can tell which of them sets the
            // sparkles' z.
            sparker->corner_1->SetLocalPosition({-2, -1, 5});
            sparker->corner_2 = &scene.Create("Corner2");
            sparker->corner_2->SetLocalPosition({2, 1, 0});
        });
        return *sparker;
    }
    int Active() { return pool.GetActiveMembersCountValueHandle(prototype->PrototypeId()).Value(); }
    // The x of each sparkle alive after a few frames of sparking from a seed, sorted.
    std::vector<float> SparkedXs(GeneralPoolMemberSparker& sparker, std::uint64_t seed) {
        // The order keeps rounds comparable: stop, empty the screen, seed, and only then spark, so
        // no other draw comes between the seed and the first point.
        sparker.Stop();
        for (GeneralPoolMember* member : Alive()) member->TryReturnToPoolAndDeactivate();
        Random::Seed(seed);
        sparker.Spark();
        // At a rate of 60 this leaves room for about six sparkles.
        harness.RunFrames(6);
        std::vector<float> xs;
        for (GeneralPoolMember* member : Alive()) xs.push_back(member->gameObject().position().x);
        // Sorted because reused instances come back in another order than they were first made, so
        // scene order does not match spawn order between rounds.
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    std::vector<GeneralPoolMember*> Alive() {
        std::vector<GeneralPoolMember*> alive;
        for (const auto& object : harness.ActiveScene().Objects()) {
            auto* member = object->Get<GeneralPoolMember>();
            // Leaves out objects without a member, the prototype itself and returned instances,
            // which are inactive.
            if (member && member != prototype && object->activeSelf()) alive.push_back(member);
        }
        return alive;
    }
};

TEST_F(SparkerTest, RateTenAtSixtyFramesASecondSpawnsAboutEverySixthFrame) {
    // The limit of 1000 is far above the roughly 20 spawns expected, so only the rate sets the
    // pace.
    GeneralPoolMemberSparker& sparker = MakeSparker(10, 1000);
    harness.RunFrames(1);
    sparker.Spark();
    std::vector<int> spawnFrames;
    for (int frame = 1; frame <= 120; ++frame) {
        const int before = Active();
        harness.RunFrames(1);
        // Nothing is returned during this test, so the growth of the active count equals the
        // spawns of that frame.
        const int spawned = Active() - before;
        ASSERT_LE(spawned, 1) << "frame " << frame;
        if (spawned == 1) spawnFrames.push_back(frame);
    }
    // 120 frames at 60 a second are two seconds, and 2 * 10 = 20 spawns, give or take one at the
    // ends.
    ASSERT_GE(spawnFrames.size(), 19u);
    ASSERT_LE(spawnFrames.size(), 21u);
    for (std::size_t i = 1; i < spawnFrames.size(); ++i) {
        const int gap = spawnFrames[i] - spawnFrames[i - 1];
        // 60 / 10 gives six frames between spawns; one frame either way allows for rounding in the
        // summed frame times.
        EXPECT_GE(gap, 5) << "between spawns " << i - 1 << " and " << i;
        EXPECT_LE(gap, 7) << "between spawns " << i - 1 << " and " << i;
    }
}

TEST_F(SparkerTest, NeverMoreThanMaxActiveStarsAliveAndReturnsMakeRoom) {
    // A rate of 60 over 60 frames would give about 60 sparkles, so the limit of 3 is what stops
    // it.
    GeneralPoolMemberSparker& sparker = MakeSparker(60, 3);
    sparker.Spark();
    harness.RunFrames(60);
    EXPECT_EQ(Active(), 3);
    std::vector<GeneralPoolMember*> alive;
    for (const auto& object : harness.ActiveScene().Objects()) {
        auto* member = object->Get<GeneralPoolMember>();
        if (member && member != prototype && object->activeSelf()) alive.push_back(member);
    }
    ASSERT_EQ(alive.size(), 3u);
    for (GeneralPoolMember* member : alive) {
        const Vector3 p = member->gameObject().position();
        // The two corners span the area: x from -2 to 2 and y from -1 to 1.
        EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= -1 && p.y <= 1) << p.x << ", " << p.y;
        EXPECT_FLOAT_EQ(p.z, 5) << "depth of the first corner";
    }
    alive.front()->TryReturnToPoolAndDeactivate();
    // Two frames are enough at this rate to fill the free place.
    harness.RunFrames(2);
    EXPECT_EQ(Active(), 3);
    EXPECT_TRUE(alive.front()->gameObject().activeSelf()) << "the returned one is reused";

    sparker.Stop();
    alive.back()->TryReturnToPoolAndDeactivate();
    // Long enough for about ten spawns at this rate, so a count that stays at 2 shows that Stop
    // holds although there is room for one more.
    harness.RunFrames(10);
    EXPECT_EQ(Active(), 2) << "a stopped sparker spawns nothing";
}

TEST_F(SparkerTest, DrawsItsPointsFromTheSharedRandomSource) {
    GeneralPoolMemberSparker& sparker = MakeSparker(60, 1000);
    harness.RunFrames(1);  // every round starts its loop with a frame's time behind it
    const std::vector<float> first = SparkedXs(sparker, 7);
    // Makes sure there is a pattern to compare; two empty lists would be equal for any seed.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(SparkedXs(sparker, 7), first) << "the same seed, the same sparkles";
    EXPECT_NE(SparkedXs(sparker, 8), first) << "another run, another pattern";
    // The random source is shared beyond this test, so later tests should not go on from seed 8.
    Random::SeedFromSystem();
}

// A rate of zero is a valid setting: the sparker counts as running, but no amount of elapsed time
// leads to a spawn. Sparking() therefore tells that it was started, not that sparkles appear.
TEST_F(SparkerTest, ARateOfZeroSpawnsNothing) {
    GeneralPoolMemberSparker& sparker = MakeSparker(0, 10);
    sparker.Spark();
    harness.RunFrames(30);
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(sparker.Sparking());
}

}  // namespace
