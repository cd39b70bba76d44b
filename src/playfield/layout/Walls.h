// Places four walls just outside the playfield's top and bottom and the world's left and right.
#pragma once

#include "engine/Component.h"

class GameObject;

class Walls : public Component {
public:
    float additionalSpace = 1;
    float thickness = 1;
    GameObject* topWall = nullptr;
    GameObject* bottomWall = nullptr;
    GameObject* leftWall = nullptr;
    GameObject* rightWall = nullptr;

    void PlaceWalls();

protected:
    void Awake() override;
};
