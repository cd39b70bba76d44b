// Cost of the framework's hot paths: reusing pooled members, the main-thread queue, coin texts.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "framework/BigNumberStringUnited.h"
#include "framework/LargeNumberString.h"
#include "framework/MainThreadQueue.h"
#include "framework/MultiPrototypesPool.h"

namespace {

using Orin::Core::Architecture::Pool::IMultiPrototypesPool;
using Orin::Core::Architecture::Pool::IMultiPrototypesPoolMember;
using Orin::Core::Architecture::Pool::MultiPrototypesPool;

class Sparkle final : public IMultiPrototypesPoolMember<Sparkle> {
public:
    explicit Sparkle(std::deque<Sparkle>& scene) : scene_(scene) {}
    IMultiPrototypesPool<Sparkle>* Pool() const override { return pool_; }
    void SetPool(IMultiPrototypesPool<Sparkle>* pool) override { pool_ = pool; }
    int PrototypeId() const override { return id_; }
    void SetPrototypeId(int id) override { id_ = id; }
    bool InPool() const override { return inPool_; }
    void SetInPool(bool inPool) override { inPool_ = inPool; }
    Sparkle& Clone() override {
        Sparkle& copy = scene_.emplace_back(scene_);
        copy.SetPrototypeId(id_);
        return copy;
    }

private:
    std::deque<Sparkle>& scene_;
    IMultiPrototypesPool<Sparkle>* pool_ = nullptr;
    int id_ = 1;
    bool inPool_ = false;
};

// A burst of 30 sparkles taken and returned, as a sparker does at its cap.
void BM_PoolTakeAndReturnBurst(benchmark::State& state) {
    std::deque<Sparkle> scene;
    Sparkle& prototype = scene.emplace_back(scene);
    MultiPrototypesPool<Sparkle> pool;
    pool.PushPrototype(prototype);
    Sparkle* taken[30];
    for (auto _ : state) {
        for (Sparkle*& s : taken) s = &pool.TakeInstance(1, true);
        for (Sparkle* s : taken) pool.PushInstance(*s);
    }
    benchmark::DoNotOptimize(scene.size());
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_PoolTakeAndReturnBurst);

void BM_MainThreadQueuePostAndRun(benchmark::State& state) {
    Orin::Core::MainThreadQueue queue;
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) queue.DispatchToMainThread([&ran] { ++ran; });
        queue.RunPending();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_MainThreadQueuePostAndRun);

void BM_CoinText(benchmark::State& state) {
    double coins = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orin::Core::BigNumberStringUnited::ToLargeNumberString(coins));
        coins += 1;
    }
}
BENCHMARK(BM_CoinText);

void BM_LargeNumberText(benchmark::State& state) {
    double value = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orin::Core::LargeNumberString::ToLargeNumberString(value));
        value += 1;
    }
}
BENCHMARK(BM_LargeNumberText);

}  // namespace
