#include "playfield/tube/WaterWave.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/QuadRenderer.h"
#include "engine/Time.h"

void WaterWave::SetColor(Color color) {
    if (spriteRenderer) spriteRenderer->color = color;
}

void WaterWave::SetPosY(float y) {
    Vector3 p = gameObject().localPosition();
    p.y = y;
    gameObject().SetLocalPosition(p);
}

void WaterWave::SetSortingOrder(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

float WaterWave::DrawnWidth() const {
    float width = loopWidth;
    // Whole tiles, counted rather than stepped: past float precision a step adds nothing, and a
    // huge width would hold the frame for ever.
    if (width < minWidth) width += std::ceil((minWidth - width) / TileWidth) * TileWidth;
    if (width < minWidth) width += TileWidth;  // the division rounded down
    return width;
}

void WaterWave::LateUpdate() {
    const float dt = Time::deltaTime();
    Vector3 scale = gameObject().localScale();
    // With reduced motion the surface rises without its wave.
    const float top = isVisible && !Feel::ReduceMotion() ? maxHeightScale : 0.0f;
    scale.y = Mathf::MoveTowards(scale.y, top, speedY * dt);
    gameObject().SetLocalScale(scale);
    // A sunk strip shows nothing: scrolling it would only change a picture no one sees, and an
    // idle screen would never stop being drawn.
    if (scale.y > 0) {
        loopWidth += IsReversedX ? -dt * speedX : dt * speedX;
        loopWidth = Mathf::Repeat(loopWidth, TileWidth);
    }
    if (spriteRenderer) spriteRenderer->size.x = DrawnWidth();
}

void WaterWave::OnCloned(const CloneMap& map) {
    spriteRenderer = map.Remap(spriteRenderer);
}
