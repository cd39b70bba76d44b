// Frame cost of the gameplay playfield while tubes pour without pause on a 14-tube level: taps
// go through the real input routing, and every frame runs motion, transfer and liquid geometry.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameplaySceneBuilder.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IPlatform.h"
#include "engine/Scene.h"
#include "flow/Entry.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTemplate.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/PouringRule.h"
#include "puzzle/Random.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;

// A fixed 60 Hz clock, taps queued by the driver, nothing drawn.
class BenchPlatform final : public IPlatform {
public:
    float BeginFrame() override {
        realtime += 1.0 / 60;
        return 1.0f / 60;
    }
    double RealtimeSinceStartup() const override { return realtime; }
    std::vector<PlatformEvent> PollEvents() override { return std::exchange(events, {}); }
    void Render(const DrawList&) override {}
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    std::string Version() const override { return "bench"; }
    std::string Identifier() const override { return "bench"; }
    std::string PersistentDataPath() const override { return folder; }
    void OpenURL(const std::string&) override {}
    void Vibrate(std::optional<int>) override {}
    void SetTargetFrameRate(int) override {}
    void SetSleepTimeout(int) override {}
    // No window: full screen is ignored, there is no frame to save, taps are not needed here.
    bool FullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    void SaveScreenshot(const std::filesystem::path&) const override {
        throw std::logic_error("The benchmark's backend keeps no frame");
    }
    void TapScreen(Vector2) override {}

    void TapWorld(Vector2 world) {
        for (auto kind : {PlatformEvent::Kind::PointerDown, PlatformEvent::Kind::PointerUp}) {
            PlatformEvent event;
            event.kind = kind;
            event.space = PlatformEvent::Space::World;
            event.position = world;
            events.push_back(event);
        }
    }

    std::string folder;

private:
    double realtime = 0;
    std::vector<PlatformEvent> events;
};

// The playfield scene with a 12-colour level (14 tubes), and a driver that starts the next pour
// as soon as the last one has settled.
class PouringScene {
public:
    PouringScene() {
        folder = std::filesystem::temp_directory_path() /
                 ("ws-bench-pouring-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform.folder = folder.string();
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        record.ConfigureFromAssets();
        engine = std::make_unique<Engine>(platform);
        GameplaySceneBuilder::Settings settings;
        settings.playfield = PlayfieldSettings::ReadFromAssets();
        engine->ActiveScene().Build([&](Scene& scene) {
            GameObject& root = scene.Create("Entry");
            auto& entry = root.Add<Entry>();
            entry.playerDataObject = &record;
            // No game flow: the bench drives the tubes itself.
            GameplayScene built;
            built.playerDataObject = &record;
            GameplaySceneBuilder::BuildCosmetics(scene, entry, built);
            GameplaySceneBuilder::BuildPlayfield(scene, entry, settings, built);
            drawer = built.levelDrawer;
        });
        Random::Seed(14);
        NewLevel();
    }
    ~PouringScene() {
        engine.reset();
        wd::WritableDataManagerProvider::ResetManager();
        std::filesystem::remove_all(folder);
    }

    void Frame() {
        Drive();
        engine->RunFrame();
    }
    std::size_t TubeCount() const { return drawer->ActiveTubes().size(); }
    int Pours() const { return pours; }

private:
    void NewLevel() {
        level = LevelEntry(0, 12);
        drawer->DrawLevel(level);
        engine->RunFrame();
    }

    bool AllIdle() const {
        if (TubeMovement::IsTransfering()) return false;
        for (Tube* tube : drawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return true;
    }

    void Tap(const Tube& tube) {
        const Vector3 p = tube.gameObject().position();
        platform.TapWorld({p.x, p.y + 1.5f});
    }

    // Lifts a giver that has a legal pour, then taps its receiver once it is up.
    void Drive() {
        const auto tubes = drawer->ActiveTubes();
        if (pending && pending->giver->tubeMovement->State() == TubeMovementState::Active) {
            Tap(*pending->receiver);
            pending.reset();
            ++pours;
            return;
        }
        if (pending || !AllIdle()) return;
        for (std::size_t n = 0; n < tubes.size() * tubes.size(); ++n) {
            Tube* giver = tubes[(cursor + n / tubes.size()) % tubes.size()];
            Tube* receiver = tubes[n % tubes.size()];
            if (giver == receiver || giver->CurrentWaterHeight() == 0 ||
                giver->tubeMovement->IsCompleted())
                continue;
            if (!PouringRule::Decide(giver->Model(), receiver->Model()).accepted) continue;
            pending = Pour{giver, receiver};
            cursor = (cursor + 1) % tubes.size();
            Tap(*giver);
            return;
        }
        NewLevel();  // solved or stuck: deal again
    }

    struct Pour {
        Tube* giver;
        Tube* receiver;
    };

    std::filesystem::path folder;
    BenchPlatform platform;
    PlayerDataObject record;
    std::unique_ptr<Engine> engine;
    LevelDrawer* drawer = nullptr;
    LevelEntry level;
    std::optional<Pour> pending;
    std::size_t cursor = 0;
    int pours = 0;
};

void BM_PouringFrame(benchmark::State& state) {
    PouringScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["tubes"] = static_cast<double>(scene.TubeCount());
    state.counters["pours"] = static_cast<double>(scene.Pours());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PouringFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
