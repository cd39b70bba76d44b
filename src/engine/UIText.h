// A line of text on the UI canvas at its object's UIElement rect, aligned within it.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/IColorHolder.h"

class UIText : public Cloneable<UIText>, public IColorHolder {
public:
    std::string text;
    float fontSize = 36;  // canvas pixels before scale
    Color color;
    TextAlign alignment = TextAlign::Center;
    // Drawn smaller where it would overrun its rect's width (a level number that grows); a text
    // too wide for one line wraps where the rect is tall enough for more.
    bool shrinkToFit = false;
    TextFace face = TextFace::Body;
    bool shadow = false;  // a soft halo where the text sits straight on the backdrop

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    // The text as drawn; plain text is drawn as it stands.
    virtual std::string DisplayedText() const { return text; }

protected:
    void OnDraw(DrawList& list) override;
};
