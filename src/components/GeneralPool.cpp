#include "components/GeneralPool.h"

namespace Orin::Core::Architecture::Pool {

void GeneralPool::TryPushPrototype(GeneralPoolMember& prototype) {
    if (!ContainsPrototype(prototype.PrototypeId())) PushPrototype(prototype);
}

}  // namespace Orin::Core::Architecture::Pool
