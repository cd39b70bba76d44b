// Start-up time: from opening the record and preferences and assembling the scenes to the first
// frame of the gameplay scene, with no splash delay.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/GameScenes.h"
#include "engine/Engine.h"
#include "engine/IPlatform.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"

namespace {

// Fixed 1/60 s frames, no input, no drawing (this benchmark links only the game layers).
class BenchPlatform final : public IPlatform {
public:
    float BeginFrame() override {
        realtime_ += 1.0 / 60;
        return 1.0f / 60;
    }
    double RealtimeSinceStartup() const override { return realtime_; }
    std::vector<PlatformEvent> PollEvents() override { return {}; }
    void Render(const DrawList&) override {}
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    std::string Version() const override { return WS_VERSION; }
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

    std::string folder;

private:
    double realtime_ = 0;
};

void StartupToFirstGameplayFrame(benchmark::State& state) {
    namespace wd = Orin::Core::Architecture::WritableData;
    const auto folder =
        std::filesystem::temp_directory_path() / ("ws-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    wd::PersistentFileHelper::SetDataFolder(folder);
    SceneSettings settings = SceneSettings::ReadFromAssets();
    settings.splashDelaySeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject playerData;
        playerData.ConfigureFromAssets();
        PlayerPrefs prefs(folder);
        BenchPlatform platform;
        platform.folder = folder.string();
        Engine engine(platform);
        GameScenes::Launch(settings, {&playerData, &prefs});
        frames = 0;
        do {
            engine.RunFrame();
            ++frames;
        } while (SceneManager::GetActiveScene().name() != settings.gameplayScene && frames < 1000);
        benchmark::DoNotOptimize(Entry::Instance());
    }
    state.counters["frames"] = frames;
    wd::WritableDataManagerProvider::ResetManager();
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartupToFirstGameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
