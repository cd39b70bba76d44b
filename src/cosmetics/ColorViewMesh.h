// A colour view that colours the mesh renderer's material on its object.
#pragma once

#include "cosmetics/ColorView.h"

class ColorViewMesh : public ColorView {
public:
    using ColorView::SetColor;
    void SetColor(Color color) override;
};
