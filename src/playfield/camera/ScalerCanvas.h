// Makes a UI canvas follow height on screens wider than 9:16 and width on narrower ones; at
// exactly 9:16 the editor's match stays. Applied when created and whenever the screen changes.
#pragma once

#include "engine/Component.h"

class UICanvasScaler;

class ScalerCanvas : public Component {
public:
    UICanvasScaler* canvasScaler = nullptr;  // none: the one on this object

    void Fit();

protected:
    void Awake() override;
    void Update() override;

private:
    float editorMatch_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};
