#include "engine/EventSystem.h"

#include "engine/Engine.h"

EventSystem* EventSystem::current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Events() : nullptr;
}
