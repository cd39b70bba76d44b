// Cost of bringing ad network callbacks to the main thread: 8 threads post 10,000 banner taps
// through the adapter, and one frame delivers them to analytics.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

#include "ads/Admob.h"
#include "ads/IAdNetworkSdk.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FirebaseLogEvent.h"
#include "components/MainThreadHelper.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Keeps the banner's handlers so the benchmark can fire them; everything else does nothing.
class TapSdk final : public IAdNetworkSdk {
public:
    class Banner final : public IBannerView {
    public:
        explicit Banner(IBannerView::Events* into) : into_(into) {}
        void SetEvents(Events events) override { *into_ = std::move(events); }
        void LoadAd(const AdRequest&) override {}
        void Show() override {}
        void Hide() override {}
        void Destroy() override {}

    private:
        IBannerView::Events* into_;
    };
    class Nothing final : public IInterstitialAd, public IRewardedAd {
    public:
        void SetEvents(IInterstitialAd::Events) override {}
        void SetEvents(IRewardedAd::Events) override {}
        void LoadAd(const AdRequest&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void Destroy() override {}
    };

    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration&) override {}
    void Initialize(std::function<void()>) override {}
    void ExecuteInUpdate(std::function<void()> action) override { action(); }
    void SetMediationConsent(bool) override {}
    std::unique_ptr<IBannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
        return std::make_unique<Banner>(&banner);
    }
    std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string&) override {
        return std::make_unique<Nothing>();
    }
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_unique<Nothing>();
    }
    IDAds PublishedTestIds() const override { return {}; }

    IBannerView::Events banner;
};

void BM_TenThousandCallbacksFromEightThreads(benchmark::State& state) {
    using Orin::Core::Architecture::Helper::MainThreadHelper;
    HeadlessHarness harness;
    MainThreadHelper& helper = MainThreadHelper::Instance();
    auto recorder = std::make_shared<Plume::AnalyticsRecorder>();
    Plume::AnalyticsClients::Install(recorder);
    TapSdk sdk;
    Admob admob(false, {"app", "banner", "inter", "video"}, 1, sdk,
                [&helper](std::function<void()> f) { helper.DispatchToMainThread(std::move(f)); });
    admob.LoadBanner();
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&sdk] {
                for (int i = 0; i < 1250; ++i) sdk.banner.opening();
            });
        for (std::thread& thread : threads) thread.join();
        harness.RunFrames(1);
        state.PauseTiming();
        recorder->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    Plume::AnalyticsClients::Clear();
    FirebaseLogEvent::ResetRunState();
}
BENCHMARK(BM_TenThousandCallbacksFromEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
