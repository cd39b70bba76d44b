/*
 * Simulates loading and showing ads by passing delayed tasks through one time-ordered queue, run
 * by a worker thread or, under Emscripten, by main-thread timers. Each ad object keeps its state
 * in a shared core; a load schedules a task that decides the fill, sets the flags and fires a
 * handler. Showing goes to the overlay, whose reports are scheduled as events in turn. Ads and
 * sessions hold a weak handle that the network's destructor clears first. The network's lock
 * guards its queue and counters, a core's lock guards its flags and handlers, and handlers run
 * outside both.
 */
#include "platform/services/LocalAdNetwork.h"

#include <utility>

#include "framework/OrinLog.h"
#include "platform/services/MainThreadTimer.h"

using Orin::Core::OrinLog;

namespace {

// What one ad object shares with its pending deliveries and its overlay session.
template <typename Events>
struct AdCore {
    // Guards the events and the flags. The unit id and test mark are set in the ad's constructor
    // and only read afterwards, so they are read without it.
    std::mutex lock;
    std::string adUnitId;
    bool testAd = false;
    Events events;
    bool loading = false;
    bool loaded = false;
    bool shown = false;
    bool hidden = false;  // banners only
    // Never cleared again: from then on Fire drops the ad's events, even those already scheduled.
    bool destroyed = false;
};

// Copies one handler under the lock and calls it outside, unless the ad was destroyed.
template <typename Events, typename Pick, typename... Args>
void Fire(const std::shared_ptr<AdCore<Events>>& core, Pick pick, Args... args) {
    std::function<void(Args...)> handler;
    {
        std::lock_guard guard(core->lock);
        if (core->destroyed) return;
        // Copied because SetEvents may replace the handlers meanwhile, and called unlocked because
        // a handler may call back into the ad (Show, IsLoaded), which takes this same
        // non-recursive mutex.
        handler = pick(core->events);
    }
    if (handler) handler(args...);
}

}  // namespace

// The ad objects' way into the network: scheduling on the worker, fill decisions, the overlay.
struct LocalAdNetwork::Internals {
    using Self = std::weak_ptr<LocalAdNetwork*>;

    // Null once the network's destructor has reset its handle. The pointer returned does not
    // itself keep the network alive.
    static LocalAdNetwork* Lock(const Self& self) {
        auto alive = self.lock();
        return alive ? *alive : nullptr;
    }
    static void Schedule(LocalAdNetwork& network, double delay, Action task) {
        network.Schedule(delay, std::move(task));
    }
    static double LoadDelay(const LocalAdNetwork& network) {
        return network.settings_.loadDelaySeconds;
    }
    static bool DecideFill(LocalAdNetwork& network, const std::string& id, std::string& error) {
        return network.DecideFill(id, error);
    }
    static bool IsTestId(const LocalAdNetwork& network, const std::string& id) {
        return network.IsTestId(id);
    }
    static void Post(LocalAdNetwork& network, Action action) { network.post_(std::move(action)); }
    static IAdOverlay& Overlay(LocalAdNetwork& network) { return *network.overlay_; }
    static const LocalAdNetworkSettings& Settings(const LocalAdNetwork& network) {
        return network.settings_;
    }

    // Starts a load: after the delay the worker decides the fill and calls the handlers.
    template <typename Events>
    static void Load(LocalAdNetwork& network, const std::shared_ptr<AdCore<Events>>& core,
                     std::function<void()> onFilledMainThread = {}) {
        {
            // The flags are reset at once, not when the delay ends: a new load makes an earlier ad
            // unavailable straight away, and clearing `shown` allows one more show.
            std::lock_guard guard(core->lock);
            core->loading = true;
            core->loaded = false;
            core->shown = false;
        }
        // A plain pointer is enough inside the task: the network's destructor joins the worker or
        // cancels the timers before its members go, so no task runs after it.
        LocalAdNetwork* net = &network;
        Schedule(network, LoadDelay(network), [net, core, onFilledMainThread] {
            std::string error;
            const bool filled = net->DecideFill(core->adUnitId, error);
            {
                // The flags are set before the handler fires, so a `loaded` handler that calls
                // Show at once finds the ad ready.
                std::lock_guard guard(core->lock);
                core->loading = false;
                core->loaded = filled;
            }
            if (filled) {
                Fire(core, [](const Events& e) { return e.loaded; });
                // Posted from the worker, since the follow-up touches the overlay and belongs on
                // the main thread.
                if (onFilledMainThread) net->post_(onFilledMainThread);
            } else {
                Fire(
                    core, [](const Events& e) { return e.failedToLoad; }, AdError{error});
            }
        });
    }
};

namespace {

using Internals = LocalAdNetwork::Internals;

class LocalBannerView final : public IBannerView {
public:
    LocalBannerView(LocalAdNetwork& network, Internals::Self self, const std::string& id)
        : network_(&network), self_(std::move(self)), core_(std::make_shared<AdCore<Events>>()) {
        core_->adUnitId = id;
        core_->testAd = Internals::IsTestId(network, id);
    }

    void SetEvents(Events events) override {
        std::lock_guard guard(core_->lock);
        core_->events = std::move(events);
    }

    void LoadAd(const AdRequest&) override {
        // A loaded banner is displayed at once unless it was hidden meanwhile.
        auto core = core_;
        // The follow-up captures the core and the weak handle rather than `this`, because the view
        // may be gone by the time the main thread runs it.
        Internals::Self self = self_;
        Internals::Load(*network_, core_, [core, self] {
            if (LocalAdNetwork* network = Internals::Lock(self)) Display(*network, self, core);
        });
    }

    void Show() override {
        bool loaded = false;
        {
            std::lock_guard guard(core_->lock);
            // On a banner still loading this only clears the flag; the load's own follow-up then
            // displays it.
            core_->hidden = false;
            loaded = core_->loaded && !core_->destroyed;
        }
        if (loaded) Display(*network_, self_, core_);
    }

    void Hide() override {
        {
            std::lock_guard guard(core_->lock);
            // Set before the overlay is told, so a display still waiting on the main thread sees
            // it and does nothing. It outlasts a new LoadAd; only Show clears it.
            core_->hidden = true;
        }
        if (Internals::Lock(self_)) Internals::Overlay(*network_).HideBanner();
    }

    void Destroy() override {
        bool wasVisible = false;
        {
            std::lock_guard guard(core_->lock);
            // Worked out before `destroyed` is set. A second call, such as the destructor's after
            // an explicit Destroy, finds the flag set and leaves the overlay alone, where another
            // banner may be showing by then.
            wasVisible = core_->loaded && !core_->hidden && !core_->destroyed;
            core_->destroyed = true;
        }
        if (wasVisible && Internals::Lock(self_)) Internals::Overlay(*network_).HideBanner();
    }

    ~LocalBannerView() override { Destroy(); }

private:
    static void Display(LocalAdNetwork& network, const Internals::Self& self,
                        const std::shared_ptr<AdCore<Events>>& core) {
        {
            std::lock_guard guard(core->lock);
            // Checked again here because Hide or Destroy may have come between the fill and this
            // call.
            if (core->destroyed || core->hidden) return;
        }
        // The callback goes through the queue with no delay, so the opening event arrives like the
        // others instead of inside the overlay's call.
        Internals::Overlay(network).ShowBanner(core->adUnitId, core->testAd, [self, core] {
            if (LocalAdNetwork* net = Internals::Lock(self))
                Internals::Schedule(
                    *net, 0, [core] { Fire(core, [](const Events& e) { return e.opening; }); });
        });
    }

    LocalAdNetwork* network_;
    Internals::Self self_;
    std::shared_ptr<AdCore<Events>> core_;
};

// One full-screen ad on show; reports from the overlay become SDK events on the worker.
template <typename Events>
class LocalSession final : public IAdOverlaySession {
public:
    LocalSession(Kind kind, float seconds, Internals::Self self,
                 std::shared_ptr<AdCore<Events>> core)
        : kind_(kind), seconds_(seconds), self_(std::move(self)), core_(std::move(core)) {}

    Kind AdKind() const override { return kind_; }
    const std::string& AdUnitId() const override { return core_->adUnitId; }
    bool IsTestAd() const override { return core_->testAd; }
    float Seconds() const override { return seconds_; }
    bool Closed() const override { return closed_; }

    void ReachedEnd() override {
        // Decided at compile time: for event sets without userEarnedReward, the whole body drops
        // out and reaching the end does nothing.
        if constexpr (requires(Events e) { e.userEarnedReward; }) {
            // At most one reward a session, and none once it is closed.
            if (closed_ || earned_) return;
            earned_ = true;
            Deliver([core = core_] {
                Fire(
                    core, [](const Events& e) { return e.userEarnedReward; },
                    IRewardedAd::Reward{"reward", 1});
            });
        }
    }

    void Close() override {
        if (closed_) return;
        // Set first, so repeated calls deliver one closed event. A reward scheduled earlier still
        // arrives before it, as the queue keeps the order of equal times.
        closed_ = true;
        Deliver([core = core_] { Fire(core, [](const Events& e) { return e.closed; }); });
    }

private:
    void Deliver(std::function<void()> task) {
        // With the network gone the event is dropped: there is no worker left to run it.
        if (LocalAdNetwork* network = Internals::Lock(self_))
            Internals::Schedule(*network, 0, std::move(task));
    }

    Kind kind_;
    float seconds_;
    Internals::Self self_;
    std::shared_ptr<AdCore<Events>> core_;
    bool closed_ = false;
    bool earned_ = false;
};

// Interstitial and rewarded ads differ in their events, their overlay kind and a failed show.
template <typename Base>
class LocalFullScreenAd final : public Base {
public:
    using Events = typename Base::Events;

    LocalFullScreenAd(LocalAdNetwork& network, Internals::Self self, const std::string& id)
        : network_(&network), self_(std::move(self)), core_(std::make_shared<AdCore<Events>>()) {
        core_->adUnitId = id;
        core_->testAd = Internals::IsTestId(network, id);
    }

    void SetEvents(Events events) override {
        std::lock_guard guard(core_->lock);
        core_->events = std::move(events);
    }
    void LoadAd(const AdRequest&) override { Internals::Load(*network_, core_); }
    bool IsLoaded() const override {
        std::lock_guard guard(core_->lock);
        // One load allows one show; after that the ad counts as not loaded until LoadAd is called
        // again.
        return core_->loaded && !core_->shown && !core_->destroyed;
    }

    void Show() override {
        if (!Internals::Lock(self_)) return;
        constexpr bool rewarded = std::is_same_v<Base, IRewardedAd>;
        {
            std::lock_guard guard(core_->lock);
            const bool ready = core_->loaded && !core_->shown && !core_->destroyed;
            // Tested and set under one lock, so two calls cannot both present the same loaded ad.
            if (ready) core_->shown = true;
            if (!ready) {
                OrinLog::Log("local ad network: show called on an ad that is not ready");
                // Only rewarded ads report the failure to a handler; for an interstitial the log
                // line is all. Schedule takes the network's lock while this ad's is held, which
                // works because WorkerLoop releases its own before running a task.
                if constexpr (rewarded) {
                    Internals::Schedule(*network_, 0, [core = core_] {
                        Fire(
                            core, [](const Events& e) { return e.failedToShow; },
                            AdError{"ad not ready"});
                    });
                }
                return;
            }
        }
        const LocalAdNetworkSettings& settings = Internals::Settings(*network_);
        const auto kind =
            rewarded ? IAdOverlaySession::Kind::Rewarded : IAdOverlaySession::Kind::Interstitial;
        // The two settings differ in meaning: a rewarded ad gets its length, an interstitial the
        // time until it can be closed.
        const float seconds =
            rewarded ? settings.rewardedSeconds : settings.interstitialClosableAfterSeconds;
        // Queued before the overlay gets the session, so the opening event precedes any reward or
        // closed event that session schedules.
        Internals::Schedule(*network_, 0, [core = core_] {
            Fire(core, [](const Events& e) { return e.opening; });
        });
        Internals::Overlay(*network_).Present(
            std::make_shared<LocalSession<Events>>(kind, seconds, self_, core_));
    }

    // Silences later events but does not close a session already on show. Nothing here calls it on
    // destruction: an ad dropped without it still gets its pending events, as tasks and the
    // session share the core.
    void Destroy() {
        std::lock_guard guard(core_->lock);
        core_->destroyed = true;
    }

private:
    LocalAdNetwork* network_;
    Internals::Self self_;
    std::shared_ptr<AdCore<Events>> core_;
};

// Forwards to the shared full-screen implementation, which it holds as a member.
class LocalInterstitialAd final : public IInterstitialAd {
public:
    LocalInterstitialAd(LocalAdNetwork& network, Internals::Self self, const std::string& id)
        : ad_(network, std::move(self), id) {}
    void SetEvents(Events events) override { ad_.SetEvents(std::move(events)); }
    void LoadAd(const AdRequest& request) override { ad_.LoadAd(request); }
    bool IsLoaded() const override { return ad_.IsLoaded(); }
    void Show() override { ad_.Show(); }
    void Destroy() override { ad_.Destroy(); }

private:
    LocalFullScreenAd<IInterstitialAd> ad_;
};

}  // namespace

// The generator is seeded from settings_, not from the parameter, which has been moved from by
// then; settings_ is declared earlier and so is ready. A fixed seed repeats the same run of fill
// decisions.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings, IAdOverlay& overlay,
                               PostToMainThread post)
    : settings_(std::move(settings)),
      overlay_(&overlay),
      post_(std::move(post)),
      random_(settings_.seed ? *settings_.seed : std::random_device{}()) {
#ifndef __EMSCRIPTEN__
    worker_ = std::thread([this] { WorkerLoop(); });  // everything it uses is ready
#endif
}

LocalAdNetwork::~LocalAdNetwork() {
    // Goes first, so ads and sessions that outlive the network find the handle empty before
    // anything is torn down.
    self_.reset();
    {
        std::lock_guard guard(lock_);
        // Set under the lock, so the worker cannot miss it between testing the flag and starting
        // to wait.
        stopping_ = true;
    }
    wake_.notify_all();
#ifdef __EMSCRIPTEN__
    // The timers capture `this`, so none may fire after this point.
    for (const long timer : timers_) MainThreadTimer::Cancel(timer);
#else
    // A running task finishes first and queued ones are dropped. The network must therefore not be
    // destroyed from a callback on its worker, which would join itself.
    worker_.join();
#endif
}

void LocalAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard guard(lock_);
    configuration_ = configuration;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    // The completion handler runs where the tasks run, which is the worker thread in a threaded
    // build; ExecuteInUpdate is the way from there to the main thread.
    Schedule(settings_.initDelaySeconds, [this, onComplete = std::move(onComplete)] {
        {
            std::lock_guard guard(lock_);
            initialized_ = true;
        }
        OrinLog::Log("local ad network: initialised");
        if (onComplete) onComplete();
    });
}

void LocalAdNetwork::ExecuteInUpdate(std::function<void()> action) {
    post_(std::move(action));
}

void LocalAdNetwork::SetMediationConsent(bool consent) {
    std::lock_guard guard(lock_);
    consent_ = consent;
}

// The size and position are ignored; the overlay is given only the unit id and the test mark.
std::unique_ptr<IBannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize,
                                                              AdPosition) {
    return std::make_unique<LocalBannerView>(*this, self_, adUnitId);
}

std::unique_ptr<IInterstitialAd> LocalAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<LocalInterstitialAd>(*this, self_, adUnitId);
}

std::unique_ptr<IRewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<LocalFullScreenAd<IRewardedAd>>(*this, self_, adUnitId);
}

void LocalAdNetwork::WaitIdle() {
#ifndef __EMSCRIPTEN__  // the page's timers only run between frames: nothing can wait for them
    std::unique_lock guard(lock_);
    // An empty queue is not enough, since a task leaves it before it runs. Called from a task this
    // would wait for itself. Actions posted to the main thread are not waited for.
    idle_.wait(guard, [this] { return (tasks_.empty() && !running_) || stopping_; });
#endif
}

bool LocalAdNetwork::Initialized() const {
    std::lock_guard guard(lock_);
    return initialized_;
}

bool LocalAdNetwork::MediationConsent() const {
    std::lock_guard guard(lock_);
    return consent_;
}

std::uint64_t LocalAdNetwork::LoadRequests() const {
    std::lock_guard guard(lock_);
    return loadRequests_;
}

void LocalAdNetwork::Schedule(double delaySeconds, Action task) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delaySeconds));
#ifdef __EMSCRIPTEN__
    (void)due;
    if (stopping_) return;
    // Timers with equal delays fire in the order they were set, as the worker's queue would.
    auto id = std::make_shared<long>(0);
    *id = MainThreadTimer::After(delaySeconds, [this, id, task = std::move(task)] {
        timers_.erase(*id);
        task();
    });
    timers_.insert(*id);
#else
    {
        std::lock_guard guard(lock_);
        if (stopping_) return;
        tasks_.emplace(due, std::move(task));  // equal times keep their order
    }
    // The new task may be due before the one the worker is sleeping towards, so it has to look
    // again.
    wake_.notify_all();
#endif
}

// Takes no lock: settings_ does not change after construction, and DecideFill calls this with
// lock_ already held. An empty id is refused first, so it cannot match a test id left unset.
bool LocalAdNetwork::IsTestId(const std::string& adUnitId) const {
    const IDAds& t = settings_.testIds;
    return !adUnitId.empty() &&
           (adUnitId == t.IdBanner || adUnitId == t.IdInter || adUnitId == t.IdVideo);
}

bool LocalAdNetwork::DecideFill(const std::string& adUnitId, std::string& error) {
    std::lock_guard guard(lock_);
    // Counts loads whose delay has ended, including those that are then refused.
    ++loadRequests_;
    if (adUnitId.empty()) {
        error = "invalid ad unit id";
        return false;
    }
    if (IsTestId(adUnitId)) return true;  // test ads always fill
    // The draw lies in [0, 1), so a rate of 1 always fills and 0 never does; at 0.8 a draw of 0.79
    // fills and 0.85 does not. Empty and test ids return earlier and use up no draw, so they do
    // not disturb a seeded sequence.
    const bool filled = std::uniform_real_distribution<double>(0, 1)(random_) < settings_.fillRate;
    if (!filled) error = "no fill";
    return filled;
}

void LocalAdNetwork::WorkerLoop() {
    std::unique_lock guard(lock_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            // No condition is needed on either wait: after any wake, even a spurious one, the loop
            // tests stopping_ and the queue afresh.
            wake_.wait(guard);
            continue;
        }
        auto first = tasks_.begin();
        if (first->first > Clock::now()) {
            wake_.wait_until(guard, first->first);
            continue;
        }
        Action task = std::move(first->second);
        // Moved out and erased while still locked, since other threads may change the queue once
        // the lock is released.
        tasks_.erase(first);
        running_ = true;
        // Tasks run unlocked because they call Schedule and DecideFill, which take the same lock.
        guard.unlock();
        task();
        guard.lock();
        running_ = false;
    }
    // Releases a WaitIdle caller when the loop stops with tasks still queued.
    idle_.notify_all();
}
