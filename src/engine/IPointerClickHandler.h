// Implemented by components of UI elements that react to a press released on the same element.
#pragma once

#include "engine/PointerEventData.h"

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
