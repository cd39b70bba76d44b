#include "engine/UICanvasScaler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"

float UICanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    const float byWidth = std::log2(screenWidth / referenceResolution.x);
    const float byHeight = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void UICanvasScaler::Apply() {
    const float factor =
        ScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector3 scale = gameObject().localScale();
    gameObject().SetLocalScale({factor, factor, scale.z});
}
