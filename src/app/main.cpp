// The game's program: sets up the data folder, the record and the preferences, then runs the
// scenes in a window (or on the headless backend when asked or when there is no display),
// optionally with the autoplay bot.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "app/GameplaySceneBuilder.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "app/RatingPrompts.h"
#include "app/SceneSettings.h"
#include "app/ServicesAssembly.h"
#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "framework/OrinLog.h"
#include "persistence/DataFolder.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/SoundManager.h"

namespace {

std::atomic<bool> quitSignalled{false};

extern "C" void OnQuitSignal(int) {
    quitSignalled = true;
}

std::filesystem::path PrepareDataFolder(const AppOptions& options) {
    const std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    // A folder named on the command line must exist: a typo should not scatter saves around.
    if (options.dataDir && !std::filesystem::is_directory(folder))
        throw std::runtime_error("the data folder " + folder.string() + " does not exist");
    DataFolder::Prepare(folder);
    Orin::Core::Architecture::WritableData::PersistentFileHelper::SetDataFolder(folder);
    return folder;
}

void PrintStartupSummary(const Entry& entry, PlayerDataObject& playerData) {
    const auto away = std::chrono::duration_cast<std::chrono::seconds>(entry.LastOfflineTimeSpan());
    std::cout << "startup: level=" << playerData.Data().Level()
              << " firstLaunch=" << (entry.IsFirstLaunch() ? "true" : "false")
              << " away=" << away.count() << "s" << std::endl;
}

// The window, or none for a headless run: asked for, or no display to open one on.
std::unique_ptr<SdlPlatform> OpenWindow(const AppOptions& options, const std::string& folder) {
    if (options.headless) return nullptr;
    SdlPlatform::Options window;
    window.persistentDataPath = folder;
    window.keepFrames = options.screenshot.has_value();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Without a desktop session SDL would fall back to a window nobody can see.
    if (!driver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (options.screenshot)
            throw std::runtime_error("no display for --screenshot; set SDL_VIDEODRIVER=offscreen");
        std::cerr << "watersort: no display (DISPLAY and WAYLAND_DISPLAY are unset); running "
                     "headless\n";
        return nullptr;
    }
    window.softwareRenderer = driver && std::string_view(driver) == "offscreen";
    try {
        return std::make_unique<SdlPlatform>(window);
    } catch (const std::exception& e) {
        if (options.screenshot) throw;
        std::cerr << "watersort: no display to open the window on (" << e.what()
                  << "); running headless\n";
        return nullptr;
    }
}

int Run(const AppOptions& options) {
    const std::filesystem::path folder = PrepareDataFolder(options);
    const SceneSettings settings = SceneSettings::ReadFromAssets();
    const auto gameplaySettings = GameplaySceneBuilder::Settings::ReadFromAssets();
    const TextCatalog texts = TextCatalog::Read(AssetPath(TextCatalog::FileName));
    PlayerDataObject playerData;
    playerData.ConfigureFromAssets();
    PlayerPrefs prefs(folder);

    int errors = 0;
    Orin::Core::OrinLog::SetSink([&errors](Orin::Core::LogLevel level, std::string_view line) {
        using Orin::Core::LogLevel;
        if (level == LogLevel::Error) ++errors;
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::cerr << prefix << line << '\n';
    });

    // The toggles of the settings panel keep their state in the preference store.
    SoundManager::SetPreferenceStore(&prefs);
    DeviceVibration::SetPreferenceStore(&prefs);
    std::unique_ptr<SdlPlatform> window = OpenWindow(options, folder.string());
    HeadlessPlatform headless;
    headless.SetPersistentDataPath(folder.string());
    IPlatform& platform = window ? static_cast<IPlatform&>(*window) : headless;
    AdOverlayView adView;
    Engine engine(platform);
    Orin::Core::Subscription summary = SceneManager::OnSceneLoaded().Subscribe([&](Scene& scene) {
        if (scene.name() != settings.gameplayScene) return;
        if (const Entry* entry = Entry::Instance()) PrintStartupSummary(*entry, playerData);
    });
    // Made after the engine so it goes before it: the ad front stops its routines first.
    ServicesAssembly services(folder, prefs, window ? &adView : nullptr);
    // The bot reports each won level on stdout and ends the run when it is done.
    bool autoplayDone = false;
    std::string autoplayFault;
    const auto buildGameplay = [&](Scene& scene, Entry& entry) {
        const GameplayScene game = GameplaySceneBuilder::Build(scene, entry, gameplaySettings);
        RatingPrompts& rating = RatingPrompts::Build(scene, game, &prefs, texts);
        if (window) {
            PlayScreen& screen = PlayScreen::Build(scene, game, &prefs, &adView);
            screen.WatchSaves(*entry.playerDataSaver, texts);
            rating.ConnectTo(screen);
        }
        if (!options.autoplay) return;
        Autoplay& bot = Autoplay::Install(
            scene, game,
            [&](Vector2 world) {
                if (window)
                    OnScreen::PressAt(*window, engine, world);
                else
                    headless.TapWorld(world);
            },
            static_cast<std::int32_t>(*options.autoplay));
        bot.OnLevelWon.AddPersistent([](const Autoplay::LevelReport& report) {
            std::cout << Autoplay::FormatLine(report) << std::endl;
        });
        // The bot waits for the win screen and answers the rating popup with NOT NOW.
        bot.winScreenShown = [&rating] { return rating.WinScreenShown(); };
        bot.ratingNotNow = [&rating] { return rating.NotNowPoint(); };
        bot.tapScreen = [&](Vector2 pixels) {
            if (window)
                OnScreen::PressAtPixel(*window, pixels);
            else
                headless.TapScreen(pixels);
        };
        bot.OnRatingAnswered.AddPersistent([&playerData](const Autoplay::LevelReport& report) {
            std::cout << Autoplay::FormatRatingLine(report, playerData.Data().MaxLevelReached())
                      << std::endl;
        });
        bot.OnFinished.AddPersistent([&, bot = &bot] {
            autoplayDone = true;
            autoplayFault = bot->Fault();
        });
    };
    GameScenes::Launch(
        settings, {&playerData, &prefs, [&services](Scene& scene) { services.BuildRoot(scene); }},
        buildGameplay);

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    const auto frameLength = std::chrono::microseconds(1'000'000 / 60);
    auto nextFrame = std::chrono::steady_clock::now();
    if (window) {
        OnScreen::RunOptions run;
        run.frames = options.frames;
        run.screenshot = options.screenshot;
        run.stopWhen = [&autoplayDone] { return autoplayDone; };
        OnScreen::Run(*window, engine, run, quitSignalled);
    }
    for (long frame = 0; !window && (!options.frames || frame < *options.frames); ++frame) {
        // A signal becomes the quit notice at a frame boundary, so a save in progress finishes.
        if (quitSignalled || autoplayDone) break;
        engine.RunFrame();
        if (!options.frames && !options.autoplay) {
            nextFrame += frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    if (!window) {
        headless.RequestQuit();
        engine.RunFrame();
    }
    Orin::Core::OrinLog::SetSink({});
    if (options.autoplay && !autoplayFault.empty()) {
        std::cerr << "watersort: autoplay stopped: " << autoplayFault << '\n';
        return 1;
    }
    if (options.autoplay && !autoplayDone && !quitSignalled) {
        std::cerr << "watersort: autoplay did not finish its levels within the frames given\n";
        return 1;
    }
    if (errors > 0) {
        std::cerr << "watersort: " << errors << " error(s) during the run; see above\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    try {
        options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const AppOptions::UsageError& e) {
        std::cerr << "watersort: " << e.what() << '\n';
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "watersort: " << e.what() << '\n';
        return 1;
    }
}
