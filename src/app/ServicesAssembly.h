// The services root's side of the scene assembly: the outside services' local stand-ins and the
// kept object that holds the root and the screen-time tracker.
#pragma once

#include <filesystem>
#include <memory>

#include "ads/AdsManager.h"
#include "ads/DIAds.h"
#include "ads/DIContainer.h"
#include "ads/RemoteConfigHost.h"
#include "ads/ScriptableAdsID.h"
#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/EventFacebook.h"
#include "analytics/KeyLogEvent.h"
#include "analytics/TimeGame.h"
#include "analytics/TimeUpdate.h"
#include "components/MainThreadHelper.h"
#include "config/FirebaseRemoteConfig.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/Entry.h"
#include "flow/PebbleLoadNextScene.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "persistence/SaveStore.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAdNetworkHeadlessOverlay.h"
#include "platform/services/NetworkReachabilityService.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/SocialSdk.h"

// Owned by main beside the engine. The ad front is made with the first scene, once the engine
// runs; it goes first when this goes, while the objects it runs routines on still exist.
class ServicesAssembly {
public:
    // A screen overlay shows the ads to the player; without one they close as soon as shown.
    ServicesAssembly(const std::filesystem::path& dataFolder, PlayerPrefs& prefs,
                     IAdOverlay* screenOverlay = nullptr)
        : screenOverlay_(screenOverlay),
          dataFolder_(dataFolder),
          saveStore_(dataFolder),
          remoteConfig_(RemoteConfigClient::LoadSettings(AssetPath("remote_config_settings.json")),
                        prefs),
          prefs_(prefs) {}
    // The root and its kept object outlive these pieces by a moment, until the engine goes:
    // nothing may reach them through it or through the process-wide reporting.
    ~ServicesAssembly() {
        if (Plume::Analytics::SocialSdk() == &socialSdk_) Plume::Analytics::SetSocialSdk(nullptr);
        if (KeyLogEvent::Store() == &saveStore_) KeyLogEvent::SetStore(nullptr);
        if (EventFacebook* root = EventFacebook::instance()) {
            root->saveStore = nullptr;
            root->socialSdk = nullptr;
            root->adsManager = nullptr;
        }
        ads_.reset();
    }
    ServicesAssembly(const ServicesAssembly&) = delete;
    ServicesAssembly& operator=(const ServicesAssembly&) = delete;

    // The root goes into the first scene, before anything that reports.
    EventFacebook& BuildRoot(Scene& scene) {
        GameObject& object = scene.Create("EventFacebook");
        auto& root = object.Add<EventFacebook>();
        root.saveStore = &saveStore_;
        root.playerPrefs = &prefs_;
        root.socialSdk = &socialSdk_;
        root.analyticsFolder = dataFolder_;
        root.adsManager = &Ads();
        auto& remote = object.Add<RemoteConfigHost>();
        remote.service = &remoteConfig_;
        remote.adsManager = root.adsManager;
        object.Add<TimeUpdate>().gamePlayShown = &PebbleLoadNextScene::OnGamePlayScreenShown();
        return root;
    }

    SaveStore& Store() { return saveStore_; }
    SocialSdk& Social() { return socialSdk_; }
    LocalAdNetworkHeadlessOverlay& AdOverlay() { return overlay_; }

private:
    AdsManager& Ads() {
        if (!ads_) {
            // The network's callbacks arrive on its worker thread; the helper must exist first.
            Orin::Core::Architecture::Helper::MainThreadHelper::Instance();
            const std::filesystem::path settings = AssetPath("ads.json");
            ads_ = std::make_unique<DIContainer>();
            ScriptableAdsID::Load(settings).InstallBindings(*ads_);
            ads_->BindInstance<IAdNetworkSdk>(std::make_shared<LocalAdNetwork>(
                LocalAdNetworkSettings::Load(settings),
                screenOverlay_ ? *screenOverlay_ : static_cast<IAdOverlay&>(overlay_),
                [](std::function<void()> action) {
                    using Orin::Core::Architecture::Helper::MainThreadHelper;
                    if (MainThreadHelper* helper = MainThreadHelper::Existing())
                        helper->DispatchToMainThread(std::move(action));
                }));
            // The service holds an atomic, so it is made in place inside its owner.
            struct Reachability {
                explicit Reachability(const std::filesystem::path& file)
                    : service(NetworkReachabilityService::FromSettings(file)) {}
                NetworkReachabilityService service;
            };
            auto reachability = std::make_shared<Reachability>(settings);
            ads_->BindInstance<INetworkReachability>(
                std::shared_ptr<INetworkReachability>(reachability, &reachability->service));
            AdsManager::Hooks hooks;
            hooks.maxLevelReached = [] {
                const Entry* entry = Entry::Instance();
                return entry && entry->playerDataObject
                           ? entry->playerDataObject->Data().MaxLevelReached()
                           : -1;
            };
            ads_->BindInstance<AdsManager::Hooks>(std::make_shared<AdsManager::Hooks>(hooks));
            DIAds().InstallBindings(*ads_);
            ads_->Build();
        }
        return ads_->Resolve<AdsManager>();
    }

    IAdOverlay* screenOverlay_;
    std::filesystem::path dataFolder_;
    SaveStore saveStore_;
    SocialSdk socialSdk_;
    RemoteConfigClient remoteConfig_;
    PlayerPrefs& prefs_;
    // Nobody watches a headless run: a full-screen ad is closed as soon as it shows.
    LocalAdNetworkHeadlessOverlay overlay_{LocalAdNetworkHeadlessOverlay::Policy::CloseNow};
    std::unique_ptr<DIContainer> ads_;
    // Every save of the record (on the period, on losing focus, on quit) also puts the events
    // written so far on the disk, so a power cut loses neither; the save writer does it, before
    // the record's write, off the frame.
    Orin::Core::Subscription flushAnalyticsOnSave_ = PlayerDataSaver::OnBeforeSave.Subscribe(
        [] { Plume::AnalyticsClients::FlushLater(Orin::Core::SaveWriter::Current()); });
};
