#include "components/GeneralPoolMemberSparker.h"

#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "puzzle/Random.h"

namespace Orin::Core::Architecture::Pool {

namespace {
GeneralPool& ApplicationPool() {
    if (GeneralPool* pool = GeneralPool::Application()) return *pool;
    throw std::logic_error("no general pool: the gameplay root has not been created");
}
}  // namespace

void GeneralPoolMemberSparker::TryInit() {
    if (inited) return;
    if (!prototype)
        throw std::logic_error("the sparker on '" + gameObject().name() + "' has no prototype");
    ApplicationPool().TryPushPrototype(*prototype);
    inited = true;
}

void GeneralPoolMemberSparker::Spark() {
    TryInit();
    Stop();
    loop_ = StartRoutine(SparkLoop());
}

void GeneralPoolMemberSparker::Stop() {
    if (loop_.Running()) StopRoutine(loop_);
    loop_ = {};
}

Routine GeneralPoolMemberSparker::SparkLoop() {
    GeneralPool& pool = ApplicationPool();
    const auto& active = pool.GetActiveMembersCountValueHandle(prototype->PrototypeId());
    float t = 0;
    for (;;) {
        // A rate of 0 or less spawns nothing (and must not divide by zero).
        if (rate > 0) {
            t += Time::deltaTime();
            const int n = static_cast<int>(std::floor(t * rate));
            t -= static_cast<float>(n) / rate;
            for (int i = 0; i < n && active.Value() < maxActiveStars; ++i) SpawnAtRandomPoint(pool);
        }
        co_await NextFrame{};
    }
}

void GeneralPoolMemberSparker::SpawnAtRandomPoint(GeneralPool& pool) {
    if (!corner_1 || !corner_2)
        throw std::logic_error("the sparker on '" + gameObject().name() + "' has no area");
    const Vector3 a = corner_1->position();
    const Vector3 b = corner_2->position();
    GeneralPoolMember& member = pool.TakeInstance(prototype->PrototypeId(), true);
    // From the shared source, so each run sparkles differently.
    const float x = Random::Range(a.x, b.x);
    const float y = Random::Range(a.y, b.y);
    member.gameObject().SetPosition({x, y, a.z});
    member.gameObject().SetActive(true);
}

}  // namespace Orin::Core::Architecture::Pool
