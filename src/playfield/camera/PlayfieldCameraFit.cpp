#include "playfield/camera/PlayfieldCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/CameraView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeView.h"

CameraView& PlayfieldCameraFit::Camera() const {
    return camera ? *camera : Engine::Running().Camera();
}

void PlayfieldCameraFit::Fit() {
    if (!levelDrawer) return;
    const auto tubes = levelDrawer->ActiveTubes();
    const int width = Screen::width();
    const int height = Screen::height();
    if (tubes.empty() || width <= 0 || height <= 0) return;
    const float scale = std::max(std::fabs(canvasScale ? canvasScale() : 1.0f), 1e-3f);
    const float extra = extraBottomRoom ? extraBottomRoom() : 0.0f;
    if (fits_ > 0 && tubes.size() == fittedTubes_ && width == fittedWidth_ &&
        height == fittedHeight_ && scale == fittedScale_ && extra == fittedExtra_)
        return;
    fittedTubes_ = tubes.size();
    fittedWidth_ = width;
    fittedHeight_ = height;
    fittedScale_ = scale;
    fittedExtra_ = extra;

    // The tubes where they rest, with room for the shadow below and a lifted glass above.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const float glass = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
    for (const Tube* tube : tubes) {
        const Vector3 at = tube->gameObject().position();
        minX = std::min(minX, at.x - tubeHalfRoom);
        maxX = std::max(maxX, at.x + tubeHalfRoom);
        minY = std::min(minY, at.y - margin);
        maxY = std::max(maxY, at.y + glass + liftRoom);
    }
    // The UI takes its share of the window; the tubes fill the band between.
    const auto h = static_cast<float>(height);
    const float top = std::min(topRoom * scale / h, maxTopShare);
    const float bottom = std::min((bottomRoom + extra) * scale / h, maxBottomShare);
    const float aspect = static_cast<float>(width) / h;
    const float band = std::max(1 - top - bottom, 0.05f);
    const float size =
        std::max((maxY - minY) / (2 * band), (maxX - minX + 2 * sideRoom) / (2 * aspect));
    CameraView& view = Camera();
    view.orthographicSize = size;
    view.position = {(minX + maxX) / 2, (minY + maxY) / 2 - size * (bottom - top)};
    ++fits_;
    if (screenInfo && !screenInfo->IsCalculated()) screenInfo->Calculate();
}
