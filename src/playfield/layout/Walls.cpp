#include "playfield/layout/Walls.h"

#include "engine/GameObject.h"
#include "playfield/layout/ScreenInfo.h"

void Walls::Awake() {
    if (ScreenInfo* info = ScreenInfo::Instance())
        info->DoAfterCalculation([this] { PlaceWalls(); });
}

void Walls::PlaceWalls() {
    const ScreenInfo& info = *ScreenInfo::Instance();
    const float w = info.WorldWidth();
    const float h = info.WorldHeight();
    const float half = info.WorldHalfWidth();
    const float t = thickness;
    const float a = additionalSpace;
    auto place = [](GameObject* wall, float sx, float sy, float x, float y) {
        if (!wall) return;
        wall->SetLocalScale({sx, sy, 1});
        wall->SetPosition({x, y, 0});
    };
    place(topWall, w + 2 * a, t, 0, info.playFieldMaxY + t / 2 + a);
    place(bottomWall, w + 2 * a, t, 0, info.playFieldMinY - t / 2 - a);
    place(leftWall, t, h + 2 * a, -half - t / 2 - a, 0);
    place(rightWall, t, h + 2 * a, half + t / 2 + a, 0);
}
