#include "engine/Application.h"

#include "engine/Engine.h"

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
int Application::targetFrameRate() {
    return Engine::Running().TargetFrameRate();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Engine::Running().SetTargetFrameRate(framesPerSecond);
}
bool Application::isFocused() {
    return Engine::Running().Focused();
}
