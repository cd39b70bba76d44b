// A small picture of a tube skin on the UI canvas: the skin's glass silhouette fitted into its
// object's UIElement rect, with a few layers of liquid cut to the glass and the glass's rim.
#pragma once

#include <string>
#include <vector>

#include "cosmetics/TubeSkin.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

class TubeSkinPicture : public Component {
public:
    // Bottom first; each layer fills an equal share of the glass's lower three quarters.
    std::vector<Color> layers{{0.9f, 0.3f, 0.25f, 1}, {0.3f, 0.6f, 0.95f, 1}, {1, 0.8f, 0.2f, 1}};

    void SetSkin(const TubeSkin& value) { skin = value; }
    const TubeSkin& Skin() const { return skin; }

    // The glass outline in canvas pixels (y down) for a rect: the skin's silhouette, scaled to
    // fit the rect's height (or its width for a wide glass), centred, standing on its bottom.
    std::vector<Vector2> OutlineIn(Vector2 centre, Vector2 size) const;

protected:
    void OnDraw(DrawList& list) override;

private:
    TubeSkin skin;
};
