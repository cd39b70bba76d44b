/*
 * Compares the tick's active flag with the tube's state on enable and in every late step, so the
 * pop starts only when the tick changes from hidden to shown.
 */
#include "playfield/tube/TubeTickView.h"

#include "engine/CloneMap.h"
#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"

void TubeTickView::Refresh() {
    if (!tube || !tick) return;
    const bool idle = !tube->tubeMovement || tube->tubeMovement->State() == TubeMovementState::Idle;
    const bool show = tube->Model().IsComplete() && idle;
    if (tick->activeSelf() == show) return;
    tick->SetActive(show);
    if (show) Pop();
}

void TubeTickView::Pop(float delay) {
    if (!tick) return;
    Engine* engine = Engine::Current();
    // A scale tween still running would go on overwriting the scale set below.
    if (engine) engine->Tweens().Kill(*tick);
    if (!engine || Feel::ReduceMotion()) {
        tick->SetLocalScale({1, 1, 1});
        return;
    }
    // Starts from nothing, so the tick stays invisible through the delay.
    tick->SetLocalScale({0, 0, 1});
    engine->Tweens()
        .Scale(*tick, {1, 1, 1}, Feel::Settings().tickPop.seconds)
        .SetDelay(delay)
        .SetEase(Ease::OutBack);
}

void TubeTickView::OnCloned(const CloneMap& map) {
    tube = map.Remap(tube);
    tick = map.Remap(tick);
}
