// Implemented by components of UI elements that react when a press that started on them ends,
// wherever it is released.
#pragma once

#include "engine/PointerEventData.h"

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
