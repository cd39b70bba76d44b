// A rectangle of the UI canvas that receives presses before the world does. Its centre is the
// object's world position read as canvas pixels (top-left origin, y down); size scales with it.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

class UIElement : public Cloneable<UIElement> {
public:
    Vector2 size{100, 100};
    int sortingOrder = 0;
    bool raycastTarget = true;  // false lets presses through
    bool selectable = false;    // a press selects it in the event system (buttons, toggles)
    // Grows the press area against the drawn size, so a button that gives under a press still
    // takes its release where it stood.
    float hitScale = 1;

    bool Contains(Vector2 screenPoint) const;
};
