// One background theme: the name of its procedural picture and the picture's gradient colours.
#pragma once

#include <string>

#include "engine/Color.h"

struct Theme {
    std::string sprite;
    Color top;
    Color bottom;
};
