// Device vibration for game code.
#pragma once

class Handheld {
public:
    // The device's standard vibration.
    static void Vibrate();
    // A pulse of the given length (the short haptic pops).
    static void Vibrate(int milliseconds);
};
