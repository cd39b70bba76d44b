#include "flow/AppInfo.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace {

std::string WithIdentifier(std::string text) {
    const std::string id = Application::identifier();
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        text.replace(at, 3, id);
        at += id.size();
    }
    return text;
}

}  // namespace

void AppInfo::Awake() {
    if (instance_ && instance_ != this) {
        gameObject().Destroy();
        return;
    }
    instance_ = this;
    gameObject().KeepAcrossLoads();
}

void AppInfo::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::string AppInfo::GooglePackageName() {
    return Application::identifier();
}

std::string AppInfo::GetRatingUrl() {
    return WithIdentifier(GoogleRatingUrl);
}

std::string AppInfo::GetStorePageUrl() {
    return WithIdentifier(GoogleStorePageUrl);
}

void AppInfo::OpenStoreLink(const std::string& url) {
    Application::OpenURL(url, webStorePage->empty() ? std::string{} : WithIdentifier(webStorePage));
}
