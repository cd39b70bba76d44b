#include "analytics/AnalyticsScreenSetter.h"

#include "analytics/Analytics.h"

namespace Plume {

void AnalyticsScreenSetter::OnEnable() {
    Analytics::SetScreen(screenName, screenClass);
}

void AnalyticsScreenSetter::OnDisable() {
    if (clearScreenOnDisable) Analytics::ClearScreen();
}

}  // namespace Plume
