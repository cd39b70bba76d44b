#include "flow/UrlLauncher.h"

#include "analytics/Analytics.h"
#include "engine/Application.h"
#include "engine/Time.h"

void UrlLauncher::Launch() {
    if (launching_) return;
    StartRoutine(LaunchSequence());
    Plume::Analytics::LogEvent("LaunchUrl", "Tag", analyticsEventTag, 1);
}

Routine UrlLauncher::LaunchSequence() {
    launching_ = true;
    const double openedAt = Time::realtimeSinceStartup();
    Application::OpenURL(firstUrl.GetString());
    for (int frame = 0; static_cast<float>(frame) < delayFrames; ++frame) co_await NextFrame{};
    // Still here soon after: the first link did not open, so try the second.
    if (Time::realtimeSinceStartup() - openedAt <= delayTime)
        Application::OpenURL(secondUrl.GetString());
    launching_ = false;
}
