// A designer's vector icon on the UI canvas, fitted into its object's UIElement rect and tinted
// by its colour (fades change that through IColorHolder). It is drawn into a picture at the
// size it shows at, again only when that size changes, so it stays sharp at every density.
#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/IColorHolder.h"
#include "engine/RgbaImage.h"
#include "engine/VectorArt.h"

class UIIcon : public Cloneable<UIIcon>, public IColorHolder {
public:
    std::shared_ptr<const VectorArt> art;
    Color color{1, 1, 1, 1};

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

protected:
    void OnDraw(DrawList& list) override;

private:
    std::shared_ptr<const RgbaImage> picture_;
    const VectorArt* drawn_ = nullptr;
};
