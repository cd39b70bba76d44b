#include "playfield/tube/TubeTickView.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"

void TubeTickView::Refresh() {
    if (!tube || !tick) return;
    const bool idle = !tube->tubeMovement || tube->tubeMovement->State() == TubeMovementState::Idle;
    const bool show = tube->Model().IsComplete() && idle;
    if (tick->activeSelf() != show) tick->SetActive(show);
}

void TubeTickView::OnCloned(const CloneMap& map) {
    tube = map.Remap(tube);
    tick = map.Remap(tick);
}
