#include "components/MainThreadHelper.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Orin::Core::Architecture::Helper {

MainThreadHelper& MainThreadHelper::Instance() {
    if (MainThreadHelper* existing = instance->load()) return *existing;
    GameObject& object = Engine::Running().ActiveScene().Create("MainThreadHelper");
    MainThreadHelper& helper = object.Add<MainThreadHelper>();
    // Awake has run unless the scene is being built; either way this is the instance->
    MainThreadHelper* expected = nullptr;
    instance->compare_exchange_strong(expected, &helper);
    return *instance->load();
}

void MainThreadHelper::Awake() {
    MainThreadHelper* expected = nullptr;
    if (!instance->compare_exchange_strong(expected, this) && expected != this) {
        gameObject().Destroy();
        return;
    }
    gameObject().KeepAcrossLoads();
}

void MainThreadHelper::OnDestroy() {
    MainThreadHelper* self = this;
    instance->compare_exchange_strong(self, nullptr);
}

}  // namespace Orin::Core::Architecture::Helper
