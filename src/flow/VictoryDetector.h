// Ends the game as won once every tube is empty or one full colour and every tube is at rest.
#pragma once

#include "engine/Component.h"

class LevelDrawer;

class VictoryDetector : public Component {
public:
    LevelDrawer* levelDrawer = nullptr;

    // True when every tube is sorted and at rest.
    bool IsSolvedAndAtRest() const;

protected:
    // After the frame's regular updates, so a pour that settled this frame is seen.
    void OnAfterUpdate() override;
};
