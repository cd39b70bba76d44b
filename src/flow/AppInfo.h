// The game's store links, and opening them where the platform can: a desktop cannot open a
// market:// link, so it gets the web store page instead.
#pragma once

#include <string>

#include "engine/Component.h"
#include "framework/RunContext.h"

class AppInfo;
// What AppInfo keeps for the whole run, in the run context.
struct AppInfoRun {
    std::string webStorePage;
    AppInfo* instance_ = nullptr;
};

class AppInfo : public Component {
public:
    static constexpr const char* GoogleRatingUrl = "market://details?id={0}";
    static constexpr const char* GoogleStorePageUrl = "market://details?id={0}";

    // The first one created, kept across scene loads; later ones remove their object.
    static AppInfo* Instance() { return instance_; }

    static std::string GooglePackageName();
    static std::string GetRatingUrl();
    static std::string GetStorePageUrl();

    // The web store page ("{0}" for the application identifier), from data/app.json.
    static constexpr Orin::Core::RunValue<&AppInfoRun::webStorePage> webStorePage{};
    // Opens a store link, or the web store page where the platform cannot open it (one line
    // in the log says so).
    static void OpenStoreLink(const std::string& url);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr Orin::Core::RunValue<&AppInfoRun::instance_> instance_{};
};
