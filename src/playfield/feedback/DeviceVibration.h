// The player's vibration setting ("DeviceVibrationEnable" in the preference store) and the
// device's standard vibration under it.
#pragma once

class DeviceVibration {
public:
    static constexpr const char* Key = "DeviceVibrationEnable";

    // Fronts over the current scene's playfield context, which holds the value and the store it
    // lives in. Read from the store on first use: on when the key is missing or 1, off for any
    // other value; on with no scene.
    static bool IsEnable();
    // Writes the key and keeps the value; the store reaches disk at its next save. With no scene
    // there is nothing to keep it in: dropped.
    static void SetIsEnable(bool value);

    // The device's standard vibration, when vibration is on. For scene bindings.
    static void TryVibrate();
};
