#include "engine/SortingGroup.h"

#include "engine/GameObject.h"

const SortingGroup* SortingGroup::Of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (const auto* group = at->Get<SortingGroup>()) return group;
    return nullptr;
}
