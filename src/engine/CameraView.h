// The orthographic view onto the world: maps screen pixels (top-left origin) to world units.
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

struct CameraView {
    Vector2 position;
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0, 0, 0, 1};
    friend bool operator==(const CameraView&, const CameraView&) = default;

    Vector2 ScreenToWorld(Vector2 screen, int width, int height) const {
        const float halfH = orthographicSize;
        const float halfW =
            orthographicSize * static_cast<float>(width) / static_cast<float>(height);
        return {position.x + (screen.x / static_cast<float>(width) * 2 - 1) * halfW,
                position.y + (1 - screen.y / static_cast<float>(height) * 2) * halfH};
    }
    Vector2 WorldToScreen(Vector2 world, int width, int height) const {
        const float halfH = orthographicSize;
        const float halfW =
            orthographicSize * static_cast<float>(width) / static_cast<float>(height);
        return {((world.x - position.x) / halfW + 1) / 2 * static_cast<float>(width),
                (1 - (world.y - position.y) / halfH) / 2 * static_cast<float>(height)};
    }
};
