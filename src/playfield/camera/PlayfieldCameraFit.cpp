#include "playfield/camera/PlayfieldCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/CameraView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/tube/PourTuning.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"

namespace {
// Where a tube rests in the world: a lifted or pouring tube is fitted where it will land.
Vector3 RestOf(const Tube& tube) {
    const GameObject& object = tube.gameObject();
    const TubeMovement* movement = tube.tubeMovement;
    if (!movement) return object.position();
    const Vector3 local{movement->initialX(), movement->initialY(), 0};
    const GameObject* parent = object.parent();
    return parent ? parent->TransformPoint(local) : local;
}
}  // namespace

CameraView& PlayfieldCameraFit::Camera() const {
    return camera ? *camera : Engine::Running().Camera();
}

float PlayfieldCameraFit::LiftRoom() {
    return TubeView::MaxWorldGlassHeight() * std::max(PourTuning::Current().lifUpFactor, 0.0f);
}

void PlayfieldCameraFit::Fit() {
    if (!levelDrawer) return;
    const auto tubes = levelDrawer->ActiveTubes();
    const int width = Screen::width();
    const int height = Screen::height();
    if (tubes.empty() || width <= 0 || height <= 0) return;
    const float scale = std::max(std::fabs(canvasScale ? canvasScale() : 1.0f), 1e-3f);

    // The tubes at rest, with room for the shadow below and exactly the lift above the top row.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const float glass = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
    const float lift = LiftRoom();
    for (const Tube* tube : tubes) {
        const Vector3 at = RestOf(*tube);
        minX = std::min(minX, at.x - tubeHalfRoom);
        maxX = std::max(maxX, at.x + tubeHalfRoom);
        minY = std::min(minY, at.y - margin);
        maxY = std::max(maxY, at.y + glass + lift);
    }
    const float extraTop = extraTopRoom ? extraTopRoom() : 0.0f;
    const float extraBottom = extraBottomRoom ? extraBottomRoom() : 0.0f;
    const std::array<float, 10> inputs = {minX,
                                          maxX,
                                          minY,
                                          maxY,
                                          scale,
                                          extraTop,
                                          extraBottom,
                                          static_cast<float>(width),
                                          static_cast<float>(height),
                                          topRoom + bottomRoom};
    if (fits_ > 0 && inputs == fitted_) return;
    fitted_ = inputs;

    // The UI takes its share of the window; the tubes fill the band between.
    const auto h = static_cast<float>(height);
    const float top = std::min((topRoom + extraTop) * scale / h, maxTopShare);
    const float bottom = std::min((bottomRoom + extraBottom) * scale / h, maxBottomShare);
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
