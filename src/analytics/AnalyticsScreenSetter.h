// A scene component that names the analytics screen while its object is shown.
#pragma once

#include <string>

#include "engine/Component.h"

namespace Plume {

// No screen service stands behind Analytics here, so showing and hiding change nothing visible.
class AnalyticsScreenSetter final : public Cloneable<AnalyticsScreenSetter> {
public:
    std::string screenName;
    std::string screenClass = "AppRoot";
    bool clearScreenOnDisable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Plume
