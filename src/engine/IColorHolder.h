// Something with a colour that a fade can change (images, sprites, texts).
#pragma once

#include "engine/Color.h"

class IColorHolder {
public:
    virtual ~IColorHolder() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};
