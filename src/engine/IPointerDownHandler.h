// Implemented by components of UI elements that react when a press starts on them.
#pragma once

#include "engine/PointerEventData.h"

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
