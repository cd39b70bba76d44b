// The fixed colour choice of the colour-view components; not a liquid colour id.
#pragma once

enum class GameColor { Color_0 = 0, Color_1 = 1, Color_2 = 2, Color_3 = 3 };
