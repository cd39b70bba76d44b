// A colour view that colours a fill-and-outline shape on its object and rebuilds it.
#pragma once

#include "cosmetics/ColorView.h"

class ColorViewPhotoShape2D : public ColorView {
public:
    using ColorView::SetColor;
    void SetColor(Color color) override;
};
