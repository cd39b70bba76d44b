// What a pointer handler learns about a press.
#pragma once

#include "engine/Vector2.h"

class GameObject;

struct PointerEventData {
    Vector2 screenPosition;
    Vector2 worldPosition;
    GameObject* target = nullptr;  // the object that was hit
};
