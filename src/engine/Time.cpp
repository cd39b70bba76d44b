#include "engine/Time.h"

#include "engine/Engine.h"

namespace {
TimeState& State() {
    static TimeState none;
    Engine* engine = Engine::Current();
    return engine ? engine->Clock() : none;
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() {
    return State().frameCount;
}
