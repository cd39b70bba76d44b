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
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/AdOverlayViewPanel.h"
#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/DesignerData.h"
#include "app/FrameMeter.h"
#include "app/GameScenes.h"
#include "app/GameScreens.h"
#include "app/GameplaySceneBuilder.h"
#include "app/Keyboard.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "app/RatingPrompts.h"
#include "app/SceneSettings.h"
#include "app/ServicesAssembly.h"
#include "app/WebProbes.h"
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/ShopScreen.h"
#include "app/screens/WinScreen.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/Languages.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextCatalog.h"
#include "flow/DailyPuzzle.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/TestLevelSetter.h"
#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "framework/WorkerThreads.h"
#include "persistence/DataFolder.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/SoundManager.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace {

std::atomic<bool> quitSignalled{false};

extern "C" void OnQuitSignal(int) {
    quitSignalled = true;
}

std::filesystem::path PrepareDataFolder(const AppOptions& options) {
    const std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    // A folder named on the command line must exist: a typo should not scatter saves around.
    if (options.dataDir && !std::filesystem::is_directory(folder))
        throw std::runtime_error(
            "the data folder " + folder.string() +
            (std::filesystem::exists(folder) ? " is not a folder" : " does not exist"));
    DataFolder::Prepare(folder);
    Orin::Core::Architecture::WritableData::PersistentFileHelper::SetDataFolder(folder);
    return folder;
}

void PrintStartupSummary(const Entry& entry, PlayerDataObject& playerData) {
    const auto away = std::chrono::duration_cast<std::chrono::seconds>(entry.LastOfflineTimeSpan());
    std::cout << "startup: level=" << playerData.Data().Level()
              << " firstLaunch=" << (entry.IsFirstLaunch() ? "true" : "false")
              << " away=" << away.count() << "s language=" << TextCatalog::RunLanguage().code
              << std::endl;
}

// The window, or none for a headless run: asked for, or no display to open one on.
std::unique_ptr<SdlPlatform> OpenWindow(const AppOptions& options, const std::string& folder) {
    if (options.headless) return nullptr;
    SdlPlatform::Options window;
    window.persistentDataPath = folder;
    window.keepFrames = options.screenshot.has_value();
    if (options.size) {
        window.width = options.size->width;
        window.height = options.size->height;
    }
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

// One run of the game, in the order it happens: the data folder, settings, record and
// preferences when made; then Run's steps.
class GameRun {
public:
    explicit GameRun(const AppOptions& options)
        : options_(options),
          folder_(PrepareDataFolder(options)),
          settings_(SceneSettings::ReadFromAssets()),
          gameplaySettings_(GameplaySceneBuilder::Settings::ReadFromAssets()),
          texts_(TextCatalog::ReadFromAssets()),
          winSettings_(WinScreen::Settings::ReadFromAssets()),
          prefs_(folder_) {
#ifdef __EMSCRIPTEN__
        // The page's system wish is the motion setting of a player who has not chosen one.
        Feel::SetSystemReducesMotion(WebPage::PrefersReducedMotion());
#endif
        playerData_.ConfigureFromAssets();
        // A saved record must select a theme and a skin that exist.
        playerData_.SetLimits(
            {static_cast<std::int32_t>(
                 ThemeManager::ReadThemes(AssetPath(ThemeManager::DataFileName)).size()),
             static_cast<std::int32_t>(
                 TubeSkinManager::ReadSkins(AssetPath(TubeSkinManager::DataFileName)).size())});
    }
    // A scene that fails to build throws out of the frame: the sink must not outlive the count.
    ~GameRun() {
        Orin::Core::OrinLog::SetSink({});
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    int Run() {
        CountLoggedErrors();
        OpenPlatform();
        StartEngineAndServices();
        LaunchScenes();
        PlayFrames();
        return ExitStatus();
    }

private:
    // Every log line goes to standard error; an error logged during the run fails it.
    void CountLoggedErrors() {
        Orin::Core::OrinLog::SetSink([this](Orin::Core::LogLevel level, std::string_view line) {
            using Orin::Core::LogLevel;
            if (level == LogLevel::Error) ++errors_;
            const char* prefix = level == LogLevel::Error     ? "error: "
                                 : level == LogLevel::Warning ? "warning: "
                                                              : "";
            std::cerr << prefix << line << '\n';
        });
    }

    void OpenPlatform() {
        window_ = OpenWindow(options_, folder_.string());
        headless_.SetPersistentDataPath(folder_.string());
    }

    void StartEngineAndServices() {
        IPlatform& platform = window_ ? static_cast<IPlatform&>(*window_) : headless_;
        engine_ = std::make_unique<Engine>(platform);
        keyboard_ = std::make_unique<Keyboard>(*engine_);
        sceneLoaded_ = SceneManager::OnSceneLoaded().Subscribe([this](Scene& scene) {
            if (scene.name() != settings_.gameplayScene) return;
            ApplyTestersLevel();
            if (options_.daily && game_.daily) game_.daily->Select(*options_.daily);
            if (const Entry* entry = Entry::Instance()) PrintStartupSummary(*entry, playerData_);
        });
        // Made after the engine so it goes before it: the ad front stops its routines first.
        services_ =
            std::make_unique<ServicesAssembly>(folder_, prefs_, window_ ? &adView_ : nullptr);
    }

    void LaunchScenes() {
        // Before the first scene, so the splash and the page's own notices speak it too.
        TextCatalog::SetRunLanguage(StartLanguage());
        GameScenes::Launch(
            settings_,
            {&playerData_, &prefs_, [this](Scene& scene) { services_->BuildRoot(scene); }},
            [this](Scene& scene, Entry& entry) { BuildGameplay(scene, entry); });
    }

    void BuildGameplay(Scene& scene, Entry& entry) {
        if (&texts_.GetLanguage() != &TextCatalog::RunLanguage())
            texts_ = TextCatalog::ReadFromAssets();
        game_ = GameplaySceneBuilder::Build(scene, entry, gameplaySettings_);
        screens_ = GameScreens::Build(scene, entry, game_, texts_, &prefs_, winSettings_,
                                      window_ != nullptr, &adView_);
        if (screens_.play)
            screens_.play->onLanguageChosen = [this](const Language& language) {
                ChooseLanguage(language);
            };
        if (options_.autoplay) InstallAutoplay(scene);
#ifdef __EMSCRIPTEN__
        WebProbes::SetButtonPoints([consent = screens_.offers.consent, win = screens_.after.win](
                                       WebProbes::Button button) -> std::optional<Vector2> {
            if (button == WebProbes::Button::ConsentAccept) return consent.AcceptPoint();
            GameObject* next = win && win->Shown() ? win->NextButton() : nullptr;
            if (!next || !next->activeInHierarchy()) return std::nullopt;
            const Vector3 at = next->position();
            return Vector2{at.x, at.y};
        });
#endif
    }

    // --lang for this run, else the player's choice in the settings, else the system's.
    const Language& StartLanguage() {
        if (options_.language) return *options_.language;
        if (const Language* chosen = Languages::Find(playerData_.Data().LanguageCode()))
            return *chosen;
#ifdef __EMSCRIPTEN__
        if (const Language* browser = Languages::FirstMatch(WebPage::PreferredLanguages()))
            return *browser;
        return Languages::All().front();
#else
        return Languages::FromEnvironment();
#endif
    }

    // The settings' choice is kept in the record and the gameplay scene is built again in it:
    // the level is dealt afresh, as a restart does.
    void ChooseLanguage(const Language& language) {
        playerData_.Data().SetLanguageCode(std::string(language.code));
        PlayerDataSaver::Save(playerData_);
        TextCatalog::SetRunLanguage(language);
        SceneManager::LoadScene(settings_.gameplayScene);
    }

    // The bot reports each won level on stdout and ends the run when it is done.
    void InstallAutoplay(Scene& scene) {
        Autoplay& bot = Autoplay::Install(
            scene, game_,
            [this](Vector2 world) {
                if (window_)
                    OnScreen::PressAt(*window_, *engine_, world);
                else
                    headless_.TapWorld(world);
            },
            static_cast<std::int32_t>(*options_.autoplay));
        bot.winScreen = screens_.after.win;
        // The bot accepts the consent screen of a fresh record, by a tap.
        bot.consentAccept = [consent = screens_.offers.consent] { return consent.AcceptPoint(); };
        // In a window the full-screen ads wait for their close button, as they do for a player.
        if (screens_.play && screens_.play->AdPanel()) {
            const GameObject* close = screens_.play->AdPanel()->CloseButton();
            bot.adClose = [close]() -> std::optional<Vector2> {
                if (!close || !close->activeInHierarchy()) return std::nullopt;
                const Vector3 at = close->position();
                return Vector2{at.x, at.y};
            };
        }
        bot.shop = screens_.after.shop;
        bot.menu = screens_.after.menu;
        // A line says what the record holds: it is printed once the save that holds it is in
        // the file (the kill campaign reads them so).
        const auto printWhenSaved = [](std::string line) {
            Entry* entry = Entry::Instance();
            if (!entry || !entry->playerDataSaver) {
                std::cout << line << std::endl;
                return;
            }
            entry->playerDataSaver->WhenSaved(
                [line = std::move(line)] { std::cout << line << std::endl; });
        };
        bot.OnShopDraw.AddPersistent([printWhenSaved](const Autoplay::ShopDraw& draw) {
            printWhenSaved(Autoplay::FormatShopLine(draw));
        });
        bot.OnLevelWon.AddPersistent([printWhenSaved](const Autoplay::LevelReport& report) {
            printWhenSaved(Autoplay::FormatLine(report));
        });
        // The bot answers the rating popup with NOT NOW.
        RatingPrompts* rating = screens_.after.rating;
        bot.ratingNotNow = [rating] { return rating->NotNowPoint(); };
        bot.tapScreen = [this](Vector2 pixels) { engine_->Platform().TapScreen(pixels); };
        bot.OnRatingAnswered.AddPersistent([this](const Autoplay::LevelReport& report) {
            std::cout << Autoplay::FormatRatingLine(report, playerData_.Data().MaxLevelReached())
                      << std::endl;
        });
        bot.OnFinished.AddPersistent([this, bot = &bot] {
            autoplayDone_ = true;
            autoplayFault_ = bot->Fault();
        });
    }

    // --level N: the testers' level setter moves the record back before the first deal.
    void ApplyTestersLevel() {
        if (!options_.level || !game_.testLevelSetter) return;
        TestLevelSetter& setter = *game_.testLevelSetter;
        setter.inputField = std::to_string(*options_.level);
        setter.SetLevel();
        const PlayerData& record = playerData_.Data();
        if (record.Level() != *options_.level)
            std::cerr << "watersort: --level " << *options_.level
                      << " is not below the furthest level reached (" << record.MaxLevelReached()
                      << "); playing level " << record.Level() << '\n';
    }

    void PlayFrames() {
        std::signal(SIGINT, OnQuitSignal);
        std::signal(SIGTERM, OnQuitSignal);
        if (window_) {
            OnScreen::RunOptions run;
            run.frames = options_.frames;
            run.screenshot = options_.screenshot;
            run.stopWhen = [this] { return autoplayDone_; };
            std::optional<FrameMeter> meter;
            if (options_.frameReport) meter.emplace();
            run.afterFrame = [this, &meter] {
                if (!meter) return;
                const bool first = !meter->FirstFrameCpuSeconds();
                meter->EndFrame(FramePhase());
                if (first) std::cout << "frames: first" << std::endl;
            };
            OnScreen::Run(*window_, *engine_, run, quitSignalled);
            if (meter) std::cout << meter->Report() << std::flush;
            return;
        }
        const auto frameLength = std::chrono::microseconds(1'000'000 / 60);
        auto nextFrame = std::chrono::steady_clock::now();
        for (long frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
            // A signal becomes the quit notice at a frame boundary, so a save in progress
            // finishes.
            if (quitSignalled || autoplayDone_) break;
            engine_->RunFrame();
            if (!options_.frames && !options_.autoplay) {
                nextFrame += frameLength;
                std::this_thread::sleep_until(nextFrame);
            }
        }
        headless_.RequestQuit();
        engine_->RunFrame();
    }

    // What the player is looking at, for the frame meter: the full-screen ad over all, then the
    // shop, then the time from a win to the next deal (confetti, card), else the play.
    std::string FramePhase() const {
        if (adView_.Current()) return "ad";
        if (screens_.after.shop && screens_.after.shop->Shown()) return "shop";
        const bool won =
            game_.gameStateManager && game_.gameStateManager->CurrentState() == GameState::Over;
        if (won || (screens_.after.win && screens_.after.win->Shown())) return "win";
        return "play";
    }

    int ExitStatus() {
        Orin::Core::OrinLog::SetSink({});
        if (options_.autoplay && !autoplayFault_.empty()) {
            std::cerr << "watersort: autoplay stopped: " << autoplayFault_ << '\n';
            return 1;
        }
        if (options_.autoplay && !autoplayDone_ && !quitSignalled) {
            std::cerr << "watersort: autoplay did not finish its levels within the frames given\n";
            return 1;
        }
        if (errors_ > 0) {
            std::cerr << "watersort: " << errors_ << " error(s) during the run; see above\n";
            return 1;
        }
        return 0;
    }

    // In the order they must be made; they go in the reverse order.
    // First, so everything after it keeps its run-wide state here and it goes last.
    Orin::Core::RunContext context_;
    Orin::Core::RunContext::Scope contextScope_{context_};
    const AppOptions& options_;
    std::filesystem::path folder_;
    SceneSettings settings_;
    GameplaySceneBuilder::Settings gameplaySettings_;
    TextCatalog texts_;
    WinScreen::Settings winSettings_;
    PlayerDataObject playerData_;
    PlayerPrefs prefs_;
    int errors_ = 0;
    std::unique_ptr<SdlPlatform> window_;
    HeadlessPlatform headless_;
    AdOverlayView adView_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Keyboard> keyboard_;
    Orin::Core::Subscription sceneLoaded_;
    std::unique_ptr<ServicesAssembly> services_;
    GameplayScene game_;
    GameScreens screens_;
    bool autoplayDone_ = false;
    std::string autoplayFault_;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // The page has no threads: the solver runs go on the main thread, a slice after each frame.
    Orin::Core::WorkerThreads::SetAvailable(false);
    Orin::Core::WorkerThreads::SetSliced(true);
#endif
    AppOptions options;
    try {
        options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const AppOptions::UsageError& e) {
        std::cerr << "watersort: " << e.what() << '\n';
        return 2;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? AppOptions::Usage() : AppOptions::VersionText());
        return 0;
    }
    try {
        // Before anything reads the designer files: a bad one stops here, with its file and key.
        DesignerData::CheckAtStart();
        GameRun run(options);
        return run.Run();
    } catch (const std::exception& e) {
        std::cerr << "watersort: " << e.what() << '\n';
        return 1;
    }
}
