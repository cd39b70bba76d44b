// A colour view that sets the start colour of the particle effect on its object.
#pragma once

#include "cosmetics/ColorView.h"

class ColorViewParticles : public ColorView {
public:
    using ColorView::SetColor;
    void SetColor(Color color) override;
};
