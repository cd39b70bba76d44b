// A colour view that colours the polygon shape on its object, outside and inside.
#pragma once

#include "cosmetics/ColorView.h"

class ColorViewShaper2D : public ColorView {
public:
    using ColorView::SetColor;
    void SetColor(Color color) override;
};
