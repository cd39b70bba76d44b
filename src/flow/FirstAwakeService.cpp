#include "flow/FirstAwakeService.h"

#include <vector>

#include "components/IFirstWakeComponent.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

void FirstAwakeService::Awake() {
    // A FirstAwake may create objects; visit only those that existed when the service woke.
    std::vector<GameObject*> objects;
    for (const auto& object : gameObject().scene().Objects()) objects.push_back(object.get());
    for (GameObject* object : objects) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        std::vector<Component*> own;
        for (const auto& component : object->Components()) own.push_back(component.get());
        for (Component* component : own) {
            auto* wake = dynamic_cast<Orin::Core::Architecture::IFirstWakeComponent*>(component);
            if (!wake || wake->Awoke()) continue;
            wake->FirstAwake();
            wake->SetAwoke(true);
        }
    }
}
