// The application's identity and device services for game code, served by the running backend.
#pragma once

#include <string>

class Application {
public:
    static std::string version();
    static std::string identifier();
    static std::string persistentDataPath();
    static void OpenURL(const std::string& url);
    static bool CanOpenURL(const std::string& url);
    // -1 lets the platform choose.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool isFocused();
};
