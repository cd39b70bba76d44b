#include "playfield/camera/SyncCameraSizeToCanvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

void SyncCameraSizeToCanvas::LateUpdate() {
    if (!canvasRect) return;
    CameraView& camera = targetCamera ? *targetCamera : Engine::Running().Camera();
    camera.orthographicSize = canvasRect->size.y * canvasRect->gameObject().lossyScale().y * 0.5f;
}
