// A scripted ad network SDK and a fixture running the ad front on the headless engine: the test
// decides when each load, open, reward and close arrives, and counts frames as time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IAdNetworkSdk.h"
#include "ads/INetworkReachability.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FirebaseLogEvent.h"
#include "components/MainThreadHelper.h"
#include "platform/headless/HeadlessHarness.h"

// What the test sees of one SDK object: its handlers and what the adapter did with it.
struct FakeAd {
    std::string adUnitId;
    IBannerView::Events banner;
    IInterstitialAd::Events inter;
    IRewardedAd::Events video;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    bool destroyed = false;
};

class FakeInterstitial final : public IInterstitialAd {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
    void SetEvents(Events events) override { ad_->inter = std::move(events); }
    void LoadAd(const AdRequest&) override { ++ad_->loads; }
    bool IsLoaded() const override { return ad_->loaded; }
    void Show() override {
        ++ad_->shows;
        ad_->loaded = false;  // one show per interstitial
    }
    void Destroy() override { ad_->destroyed = true; }

private:
    std::shared_ptr<FakeAd> ad_;
};

class FakeRewarded final : public IRewardedAd {
public:
    explicit FakeRewarded(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
    void SetEvents(Events events) override { ad_->video = std::move(events); }
    void LoadAd(const AdRequest&) override { ++ad_->loads; }
    bool IsLoaded() const override { return ad_->loaded; }
    void Show() override {
        ++ad_->shows;
        ad_->loaded = false;
    }

private:
    std::shared_ptr<FakeAd> ad_;
};

class FakeBanner final : public IBannerView {
public:
    explicit FakeBanner(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
    void SetEvents(Events events) override { ad_->banner = std::move(events); }
    void LoadAd(const AdRequest&) override { ++ad_->loads; }
    void Show() override { ++ad_->shows; }
    void Hide() override {}
    void Destroy() override { ad_->destroyed = true; }

private:
    std::shared_ptr<FakeAd> ad_;
};

class FakeAdSdk final : public IAdNetworkSdk {
public:
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetRequestConfiguration(const RequestConfiguration& c) override { configuration = c; }
    void Initialize(std::function<void()> onComplete) override {
        initComplete = std::move(onComplete);
    }
    void ExecuteInUpdate(std::function<void()> action) override {
        Orin::Core::Architecture::Helper::MainThreadHelper::Instance().DispatchToMainThread(
            std::move(action));
    }
    void SetMediationConsent(bool consent) override { mediationConsent = consent; }
    std::unique_ptr<IBannerView> CreateBannerView(const std::string& id, AdSize,
                                                  AdPosition) override {
        return std::make_unique<FakeBanner>(Add(banners, id));
    }
    std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& id) override {
        return std::make_unique<FakeInterstitial>(Add(inters, id));
    }
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& id) override {
        return std::make_unique<FakeRewarded>(Add(videos, id));
    }
    IDAds PublishedTestIds() const override {
        return {"test-app", "test-banner", "test-inter", "test-video"};
    }

    FakeAd& Inter() { return *inters.back(); }
    FakeAd& Video() { return *videos.back(); }
    FakeAd& Banner() { return *banners.back(); }

    bool pauseOnBackground = false;
    bool mediationConsent = false;
    RequestConfiguration configuration{TagForChildDirectedTreatment::True};
    std::function<void()> initComplete;
    std::vector<std::shared_ptr<FakeAd>> banners, inters, videos;

private:
    static std::shared_ptr<FakeAd> Add(std::vector<std::shared_ptr<FakeAd>>& list,
                                       const std::string& id) {
        list.push_back(std::make_shared<FakeAd>());
        list.back()->adUnitId = id;
        return list.back();
    }
};

class FakeReachability final : public INetworkReachability {
public:
    NetworkReachability InternetReachability() const override { return reachability; }
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class CountdownHost final : public Component {};

// The ad front on the headless engine with the scripted SDK and an analytics recorder.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Plume::AnalyticsClients::Clear();
        Plume::AnalyticsClients::Install(recorder);
        FirebaseLogEvent::ResetRunState();
        harness.Build(
            [this](Scene& scene) { host = &scene.Create("AdsHost").Add<CountdownHost>(); });
        MakeManager(settings);
    }
    void TearDown() override {
        ads.reset();
        Plume::AnalyticsClients::Clear();
        FirebaseLogEvent::ResetRunState();
    }

    void MakeManager(const ScriptableAdsID::IdAds& with) {
        ads.reset();
        AdsManager::Hooks hooks;
        hooks.countdownHost = host;
        hooks.maxLevelReached = [this] { return maxLevel; };
        ads = std::make_unique<AdsManager>(with, sdk, reachability, hooks);
    }

    // Frames deliver what the adapter posted to the main thread (late step of each frame).
    void Frames(int count = 1) { harness.RunFrames(count); }
    void Seconds(double seconds) { harness.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // The network finishes starting and both full-screen formats load.
    void ReadyAll() {
        sdk.initComplete();
        Frames();
        sdk.Inter().loaded = true;
        sdk.Inter().inter.loaded();
        sdk.Video().loaded = true;
        sdk.Video().video.loaded();
        Frames();
    }
    void LoadNextInter() {
        sdk.Inter().loaded = true;
        sdk.Inter().inter.loaded();
        Frames();
    }
    // An interstitial on show opens and the player closes it.
    void OpenAndCloseInter() {
        sdk.Inter().inter.opening();
        sdk.Inter().inter.closed();
        Frames();
    }

    int EventCount(const std::string& name) const {
        const auto& events = recorder->Events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(),
                          [&](const Plume::AnalyticsEvent& e) { return e.name == name; }));
    }

    HeadlessHarness harness;
    FakeAdSdk sdk;
    FakeReachability reachability;
    int maxLevel = 10;
    ScriptableAdsID::IdAds settings{false, {"app-1", "banner-1", "inter-1", "video-1"}, {}};
    std::shared_ptr<Plume::AnalyticsRecorder> recorder =
        std::make_shared<Plume::AnalyticsRecorder>();
    Component* host = nullptr;
    std::unique_ptr<AdsManager> ads;
};
