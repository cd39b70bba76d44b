// Shows a tick on a tube that is full of one colour and at rest; it pops in, scaling up with a
// short bounce.
#pragma once

#include "engine/Component.h"

class Tube;
class GameObject;

class TubeTickView : public Cloneable<TubeTickView> {
public:
    Tube* tube = nullptr;
    GameObject* tick = nullptr;

    void Refresh();
    // Scales the tick in from nothing after `delay` seconds; shown at once with reduced motion.
    void Pop(float delay = 0);

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void OnCloned(const CloneMap& map) override;
};
