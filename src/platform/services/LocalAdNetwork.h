// A local stand-in for the mobile ad network SDK: it loads after a delay with a set fill rate,
// delivers its callbacks on its own worker thread, serves test ads for its published test ids,
// and shows its ads through an overlay (drawn on screen, or driven by a headless scenario).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "ads/IAdNetworkSdk.h"
#include "ads/IAdOverlay.h"
#include "platform/services/LocalAdNetworkSettings.h"

class LocalAdNetwork final : public IAdNetworkSdk {
public:
    using Action = std::function<void()>;
    // Runs an action on the main thread in a coming frame; callable from any thread.
    using PostToMainThread = std::function<void(Action)>;

    // The overlay must outlive the network.
    LocalAdNetwork(LocalAdNetworkSettings settings, IAdOverlay& overlay, PostToMainThread post);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetiOSAppPauseOnBackground(bool) override {}  // no background pausing off the phone
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void()> onComplete) override;
    void ExecuteInUpdate(std::function<void()> action) override;
    void SetMediationConsent(bool consent) override;

    std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    IDAds PublishedTestIds() const override { return settings_.testIds; }

    // Blocks until the worker has nothing left to deliver (tests and scripted runs); with
    // non-zero delays this waits for them to pass.
    void WaitIdle();

    bool Initialized() const;
    bool MediationConsent() const;
    std::uint64_t LoadRequests() const;
    const LocalAdNetworkSettings& Settings() const { return settings_; }

    // Ad objects' access to the network (the objects live in the implementation file).
    struct Internals;

private:
    using Clock = std::chrono::steady_clock;

    // Runs the task on the worker thread once the delay has passed.
    void Schedule(double delaySeconds, Action task);
    // Whether a load of this unit gets an ad: test ids always fill, empty ids never.
    bool DecideFill(const std::string& adUnitId, std::string& error);
    bool IsTestId(const std::string& adUnitId) const;
    void WorkerLoop();

    LocalAdNetworkSettings settings_;
    IAdOverlay* overlay_;
    PostToMainThread post_;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<Clock::time_point, Action> tasks_;
    bool running_ = false;  // a task is executing outside the lock
    bool stopping_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    std::uint64_t loadRequests_ = 0;
    RequestConfiguration configuration_;
    std::mt19937 random_;
    // Ad objects and sessions hold it weakly: they may outlive the network.
    std::shared_ptr<LocalAdNetwork*> self_ = std::make_shared<LocalAdNetwork*>(this);

#ifdef __EMSCRIPTEN__
    // The page has no threads: each task waits on a main-thread timer instead of the worker.
    std::set<long> timers_;
#else
    std::thread worker_;  // last: started when everything above is ready
#endif
};
