// Paces the pour's haptic pulses: the pour sets the scene's shared flag in every frame that moves
// liquid, and this pulses at the first such frame and then at most once per interval.
#pragma once

#include "engine/Component.h"

class NiceVibrationTriggerer;

class WaterHaptic : public Component {
public:
    NiceVibrationTriggerer* niceVibrationTriggerer = nullptr;
    float interval = 0.2f;          // seconds of game time between pulses
    float lastTimeHaptic = -99.0f;  // game time of the last pulse

    // A front over the current scene's playfield context: clear with no scene, and the write is
    // dropped.
    static bool WaterTransferredThisFrame();
    static void SetWaterTransferredThisFrame(bool value);

protected:
    void LateUpdate() override;
};
