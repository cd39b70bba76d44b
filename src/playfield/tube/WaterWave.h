// The wave strip on a liquid's surface: it rises while shown, sinks while hidden, and scrolls by
// changing the width of a strip whose tile is 2 units wide.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class QuadRenderer;

class WaterWave : public Cloneable<WaterWave> {
public:
    static constexpr float TileWidth = 2;

    QuadRenderer* spriteRenderer = nullptr;
    float maxHeightScale = 0.6f;
    float speedY = 1.1f;
    float speedX = 1;
    float loopWidth = 0;
    float minWidth = 0;
    bool IsReversedX = false;

    bool IsVisible() const { return isVisible; }
    void SetIsVisible(bool visible) { isVisible = visible; }

    void SetColor(Color color);
    void SetPosY(float y);
    void SetWidth(float width) { minWidth = width; }
    void SetSortingOrder(int order);
    // The width the strip is drawn at this frame.
    float DrawnWidth() const;

protected:
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool isVisible = false;
};
