#include "playfield/camera/MainCameraInGame.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "playfield/camera/ResizeCam.h"

namespace {
bool SameArea(const SafeAreaRect& a, const SafeAreaRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

CameraView& MainCameraInGame::Camera() const {
    return camera ? *camera : Engine::Running().Camera();
}

void MainCameraInGame::Start() {
    editorSize_ = Camera().orthographicSize;
    Fit();
}

void MainCameraInGame::Update() {
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_ ||
        !SameArea(UISafeArea::Get(), safeArea_))
        Fit();
}

void MainCameraInGame::Fit() {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    safeArea_ = UISafeArea::Get();
    // Each fit starts from the editor's size, so a 9:16 screen after a tall one gets it back.
    CameraView& view = Camera();
    view.orthographicSize = editorSize_;
    ResizeCam resize(view);
    const Vector2 size = resize.GetSizeScreenDevice();
    resize.ResizeCamera(size.x, size.y);
}
