#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (destroyed_ || gameObject_->scene().Building()) return;
    if (!awoken_ && gameObject_->activeInHierarchy()) {
        awoken_ = true;
        Engine::Guard(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have changed the object's state, so look again.
    const bool shouldLive = awoken_ && !destroyed_ && enabled_ && gameObject_->activeInHierarchy();
    if (shouldLive && !live_) {
        live_ = true;
        Engine::Guard(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!shouldLive && live_) {
        live_ = false;
        StopAllRoutines();
        Engine::Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Orin::Core::OrinLog::LogError("Routine not started: '" + gameObject_->name() +
                                      "' is inactive");
        return {};
    }
    return gameObject_->scene().engine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    gameObject_->scene().engine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    gameObject_->scene().engine().Routines().StopAll(*this);
}
