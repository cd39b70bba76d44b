// The flag a pour sets in every frame that moves liquid; the haptic pacing reads and clears it.
#pragma once

class WaterHaptic {
public:
    static bool WaterTransferredThisFrame() { return waterTransferredThisFrame; }
    static void SetWaterTransferredThisFrame(bool value) { waterTransferredThisFrame = value; }

private:
    static inline bool waterTransferredThisFrame = false;
};
