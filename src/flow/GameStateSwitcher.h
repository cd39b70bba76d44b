// Two of the phase machine's operations for buttons.
#pragma once

#include "engine/Component.h"

class GameStateSwitcher : public Component {
public:
    void SwitchToPrepare();
    void SwitchToBeat();
};
