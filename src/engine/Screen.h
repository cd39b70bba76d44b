// Screen settings for game code: size and how soon the screen may dim.
#pragma once

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    static int sleepTimeout();
    // SleepTimeout::NeverSleep, SleepTimeout::SystemSetting, or seconds.
    static void SetSleepTimeout(int timeout);
};
