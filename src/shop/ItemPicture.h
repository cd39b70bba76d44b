// A shop cell's picture on the UI canvas: a theme as a small card of its own gradient, or a skin
// as a small glass of that skin holding three layers of liquid. Dimmed for the locked look.
#pragma once

#include <variant>

#include "cosmetics/Theme.h"
#include "cosmetics/TubeSkin.h"
#include "engine/Component.h"

class ItemPicture : public Cloneable<ItemPicture> {
public:
    using Picture = std::variant<std::monostate, Theme, TubeSkin>;

    Picture picture;
    bool dimmed = false;
    // Liquid colours of a skin's glass, bottom first.
    Color liquid[3] = {{0.93f, 0.3f, 0.36f, 1}, {0.3f, 0.62f, 0.95f, 1}, {0.98f, 0.8f, 0.25f, 1}};

protected:
    void OnDraw(DrawList& list) override;
};
