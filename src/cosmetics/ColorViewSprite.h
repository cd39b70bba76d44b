// A colour view that colours the sprite renderer on its object.
#pragma once

#include "cosmetics/ColorView.h"

class ColorViewSprite : public ColorView {
public:
    using ColorView::SetColor;
    void SetColor(Color color) override;
};
