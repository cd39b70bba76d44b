// Hands out copies of one prototype from a general pool at a place in the scene.
#pragma once

#include "components/CustomGeneralPool.h"
#include "components/GeneralPool.h"
#include "components/GeneralPoolMember.h"
#include "engine/Component.h"

namespace Orin::Core::Architecture::Pool {

class GeneralPoolMemberSpawner : public Component {
public:
    GeneralPoolMember* prototype = nullptr;
    GameObject* spawningPosition = nullptr;
    GameObject* transformParent = nullptr;
    CustomGeneralPool* customGeneralPool = nullptr;

    // Registers the prototype in the pool in use; acts once.
    void TryInit();
    void Spawn() { SpawnWithResult(); }
    GeneralPoolMember& SpawnWithResult();

protected:
    void Awake() override { TryInit(); }

private:
    // The custom pool when one is set, else the application's; throws when neither exists.
    Pool::GeneralPool& UsedPool() const;

    bool inited = false;
};

}  // namespace Orin::Core::Architecture::Pool
