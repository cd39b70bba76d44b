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
    // Opens the link, or the fallback (when there is one) where the platform cannot open it,
    // with one log line saying so.
    static void OpenURL(const std::string& url, const std::string& fallback);
    // -1 lets the platform choose.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool isFocused();
};
