// A scene component that sends one social event when a scene action triggers it.
#pragma once

#include <string>

#include "engine/Component.h"

namespace Plume {

class AnalyticsLogger final : public Cloneable<AnalyticsLogger> {
public:
    std::string eventName;
    float valueToSum = 1;

    void LogEvent();
};

}  // namespace Plume
