#include "components/GeneralPoolMemberSpawner.h"

#include <stdexcept>

#include "engine/GameObject.h"

namespace Orin::Core::Architecture::Pool {

Pool::GeneralPool& GeneralPoolMemberSpawner::UsedPool() const {
    if (customGeneralPool) return customGeneralPool->GeneralPool();
    if (Pool::GeneralPool* shared = Pool::GeneralPool::Application()) return *shared;
    throw std::logic_error("no general pool: the gameplay root has not been created");
}

void GeneralPoolMemberSpawner::TryInit() {
    if (inited) return;
    if (!prototype)
        throw std::logic_error("the spawner on '" + gameObject().name() + "' has no prototype");
    UsedPool().TryPushPrototype(*prototype);
    inited = true;
}

GeneralPoolMember& GeneralPoolMemberSpawner::SpawnWithResult() {
    TryInit();
    GeneralPoolMember& member = UsedPool().TakeInstance(prototype->PrototypeId(), true);
    GameObject& object = member.gameObject();
    object.SetParent(transformParent);
    if (spawningPosition) object.SetPosition(spawningPosition->position());
    object.SetActive(true);
    return member;
}

}  // namespace Orin::Core::Architecture::Pool
