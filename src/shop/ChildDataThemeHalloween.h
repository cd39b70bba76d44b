// One seasonal combo's presentation in the offer's popup: its tube and background pictures, the
// size the tube picture is shown at, and the text ids of the two names.
#pragma once

#include <string>

#include "engine/Vector2.h"

struct ChildDataThemeHalloween {
    std::string spirteTube;  // the shop picture of the combo's tube skin
    std::string spriteBg;    // the picture of the combo's theme
    Vector2 sizeTube{150, 300};
    std::string nameTube;  // text ids in data/texts.json
    std::string nameBg;
};
