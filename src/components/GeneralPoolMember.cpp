#include "components/GeneralPoolMember.h"

namespace Orin::Core::Architecture::Pool {

void GeneralPoolMember::TryReturnToPool() {
    if (Pool()) Pool()->PushInstance(*this);
}

void GeneralPoolMember::TryReturnToPoolAndDeactivate() {
    if (!Pool() || InPool()) return;
    Pool()->PushInstance(*this);
    gameObject().SetActive(false);
}

}  // namespace Orin::Core::Architecture::Pool
