// A button's state label (USED, a countdown) replaces the button's own label and icon while it
// shows, rather than printing over them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace screens {

class StateLabel : public Component {
public:
    GameObject* state = nullptr;
    std::vector<GameObject*> replaced;

    void Apply() {
        const bool shown = state && state->activeSelf();
        for (GameObject* object : replaced)
            if (object && object->activeSelf() == shown) object->SetActive(!shown);
    }

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace screens
