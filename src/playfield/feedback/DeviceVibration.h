// The player's vibration setting ("DeviceVibrationEnable" in the preference store) and the
// device's standard vibration under it.
#pragma once

class PlayerPrefs;

class DeviceVibration {
public:
    static constexpr const char* Key = "DeviceVibrationEnable";

    // Read from the store on first use: on when the key is missing or 1, off for any other value.
    static bool IsEnable();
    // Writes the key and keeps the value; the store reaches disk at its next save.
    static void SetIsEnable(bool value);

    // The device's standard vibration, when vibration is on. For scene bindings.
    static void TryVibrate();

    // The store the setting lives in (the scene assembly's); the next read loads from it.
    // Without one the setting lives in memory only and starts on.
    static void SetPreferenceStore(PlayerPrefs* store);

private:
    static inline PlayerPrefs* store_ = nullptr;
    static inline bool loaded_ = false;
    static inline bool isEnable_ = true;
};
