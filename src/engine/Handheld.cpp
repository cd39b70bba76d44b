#include "engine/Handheld.h"

#include "engine/Engine.h"

void Handheld::Vibrate() {
    Engine::Running().Platform().Vibrate(std::nullopt);
}
void Handheld::Vibrate(int milliseconds) {
    Engine::Running().Platform().Vibrate(milliseconds);
}
