// Shows a tick on a tube that is full of one colour and at rest.
#pragma once

#include "engine/Component.h"

class Tube;
class GameObject;

class TubeTickView : public Cloneable<TubeTickView> {
public:
    Tube* tube = nullptr;
    GameObject* tick = nullptr;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void OnCloned(const CloneMap& map) override;
};
