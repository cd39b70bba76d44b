// Keeps a full-screen panel of its own canvas in the middle of the window, however the canvas
// scales, and gives a canvas the game's reference resolution.
#pragma once

#include <algorithm>
#include <cmath>

#include "app/screens/ScreenWidgets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/UICanvasScaler.h"
#include "playfield/camera/ScalerCanvas.h"

namespace screens {

inline constexpr float ReferenceWidth = 1080;
inline constexpr float ReferenceHeight = 1920;

// Puts a child of a scaled canvas at the middle of the window.
inline void CentreOnCanvas(GameObject& panel, const GameObject& canvas) {
    const float scale = std::max(std::fabs(canvas.localScale().y), 1e-3f);
    panel.SetLocalPosition({static_cast<float>(Screen::width()) / scale / 2,
                            static_cast<float>(Screen::height()) / scale / 2, 0});
}

class CentredPanel : public Component {
public:
    GameObject* canvas = nullptr;

    void Centre() {
        if (canvas) CentreOnCanvas(gameObject(), *canvas);
    }

protected:
    void OnEnable() override { Centre(); }
    void Update() override { Centre(); }
};

inline GameObject& Canvas(Scene& scene, const std::string& name) {
    GameObject& canvas = scene.Create(name);
    canvas.Add<UICanvasScaler>().referenceResolution = {ReferenceWidth, ReferenceHeight};
    return canvas;
}

// A screen's full-window backdrop on its canvas, in `colour` at `order`, that takes every press
// (so nothing under it is reached); the screen's card goes on it.
inline GameObject& Backdrop(GameObject& canvas, const std::string& name, Color colour, int order) {
    GameObject& panel = canvas.CreateChild(name);
    Place(panel, {ReferenceWidth / 2, ReferenceHeight / 2},
          {ReferenceWidth * 4, ReferenceHeight * 4}, order);
    Fill(panel, colour, colour, 0);
    return panel;
}

// A canvas whose scaler also follows the window's shape (width on tall windows, height on wide
// ones), as the play screen's does.
inline GameObject& ScaledCanvas(Scene& scene, const std::string& name) {
    GameObject& canvas = Canvas(scene, name);
    canvas.Add<ScalerCanvas>().canvasScaler = canvas.Get<UICanvasScaler>();
    return canvas;
}

}  // namespace screens
