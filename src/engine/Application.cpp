#include "engine/Application.h"

#include "engine/Engine.h"
#include "framework/OrinLog.h"

std::string Application::version() {
    return Engine::Running().Platform().Version();
}
std::string Application::identifier() {
    return Engine::Running().Platform().Identifier();
}
std::string Application::persistentDataPath() {
    return Engine::Running().Platform().PersistentDataPath();
}
void Application::OpenURL(const std::string& url) {
    Engine::Running().Platform().OpenURL(url);
}
bool Application::CanOpenURL(const std::string& url) {
    return Engine::Running().Platform().CanOpenURL(url);
}
void Application::OpenURL(const std::string& url, const std::string& fallback) {
    IPlatform& platform = Engine::Running().Platform();
    if (platform.CanOpenURL(url) || fallback.empty()) {
        platform.OpenURL(url);
        return;
    }
    Orin::Core::OrinLog::LogInfo("cannot open " + url + " here; opening " + fallback);
    platform.OpenURL(fallback);
}
int Application::targetFrameRate() {
    return Engine::Running().TargetFrameRate();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Engine::Running().SetTargetFrameRate(framesPerSecond);
}
bool Application::isFocused() {
    return Engine::Running().Focused();
}
