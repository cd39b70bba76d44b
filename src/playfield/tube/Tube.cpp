/*
 * Links one tube's model to its view and movement: loading fills the model first, then hands its
 * layer list to the view, while a copy takes over the record alone.
 */
#include "playfield/tube/Tube.h"

#include "engine/CloneMap.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"

Tube::Tube(const Tube& other)
    : Cloneable<Tube>(other), tubeView(other.tubeView), tubeMovement(other.tubeMovement) {
    model.tubeData = other.model.tubeData;
}

void Tube::OnCloned(const CloneMap& map) {
    tubeView = map.Remap(tubeView);
    tubeMovement = map.Remap(tubeMovement);
}

void Tube::SetInitialData(const TubeData& data) {
    model.SetInitialData(data);
    if (tubeView) {
        tubeView->SetGlassHeight(GlassHeight());
        tubeView->SetWaterData(model.waterData);
    }
}

void Tube::SetTubeId(int tubeId) {
    tubeId_ = tubeId;
    // Tube 3 gets mask id 15.
    if (tubeView) tubeView->SetSpriteMaskId(tubeId * 5);
}
