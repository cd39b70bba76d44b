// Frame cost of a busy scene: 1,000 objects with an updating component and 1,000 running routines.
#include <benchmark/benchmark.h>

#include "engine/Mathf.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

class Drifter : public Component {
public:
    Routine Bob() {
        for (int i = 0;; ++i) {
            co_await NextFrame{};
            bob = (i % 2 == 0) ? 0.01f : -0.01f;
        }
    }
    float bob = 0;

protected:
    void Update() override {
        Vector3 p = gameObject().localPosition();
        p.x = Mathf::Repeat(p.x + Time::deltaTime(), 10.0f);
        p.y += bob;
        gameObject().SetLocalPosition(p);
    }
};

void BM_FrameWithBusyScene(benchmark::State& state) {
    HeadlessHarness harness;
    const int count = static_cast<int>(state.range(0));
    harness.Build([&](Scene& scene) {
        GameObject& root = scene.Create("Playfield");
        for (int i = 0; i < count; ++i) {
            GameObject& object = root.CreateChild("Tube " + std::to_string(i));
            object.Add<Drifter>();
        }
    });
    for (GameObject* child : harness.Find("Playfield")->children()) {
        auto* drifter = child->Get<Drifter>();
        drifter->StartRoutine(drifter->Bob());
    }
    harness.RunFrames(2);
    for (auto _ : state) harness.RunFrames(1);
    state.counters["routines"] = static_cast<double>(harness.GetEngine().Routines().RunningCount());
}
BENCHMARK(BM_FrameWithBusyScene)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
