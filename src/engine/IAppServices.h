// Application-level services of the device: identity, data folder, links, vibration, pacing.
#pragma once

#include <optional>
#include <string>

class IAppServices {
public:
    virtual ~IAppServices() = default;
    virtual std::string Version() const = 0;
    virtual std::string Identifier() const = 0;
    virtual std::string PersistentDataPath() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    // Whether OpenURL can reach what the link names; a desktop has no app store for market://.
    virtual bool CanOpenURL(const std::string& url) const {
        (void)url;
        return true;
    }
    // No duration means the device's standard vibration.
    virtual void Vibrate(std::optional<int> milliseconds) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
};
