// A plain link on a scene object, opened when its Launch is called (bound to a control).
#pragma once

#include <string>

#include "engine/Component.h"

namespace Orin::Core::Components {

class UrlLauncher : public Component {
public:
    std::string url;

    void Launch() const;
};

}  // namespace Orin::Core::Components
