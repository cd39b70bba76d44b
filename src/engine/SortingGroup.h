// Draws everything under its object as one group: the group's order ranks it against others.
#pragma once

#include "engine/Component.h"

class SortingGroup : public Cloneable<SortingGroup> {
public:
    // A group's items sort by this first, then by their own order.
    static constexpr int OrdersPerGroup = 1000;

    int sortingOrder = 0;

    // The nearest group at or above the object, or nullptr.
    static const SortingGroup* Of(const GameObject& object);
};
