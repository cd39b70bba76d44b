// The gameplay scene's root: the way every component reaches the scene's main services.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>
#include <vector>

#include "components/GeneralPool.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"
#include "framework/SceneEvent.h"

class PlayerDataObject;
class PlayerDataSaver;
class GameStateManager;
class GameBalance;
class ScreenInfo;
class MainCameraVibrator;
class ColorManager;
class LevelGenerator;
class LevelSpawner;
class UndoManager;
class TubeSkinManager;
class ThemeManager;
class GameObject;

class Entry;
// What Entry keeps for the whole run, in the run context.
struct EntryRun {
    Entry* instance = nullptr;
};

// The scene assembly creates the root before every component that reads Instance() in its own
// creation code, and sets the references below (non-owning; the scene owns the services).
class Entry : public Component {
public:
    // A span of local time in the record's 100-nanosecond ticks.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // A component that wants a per-frame call while it is inactive or disabled.
    class InactiveUpdatable : public Component {
    public:
        virtual void InactiveUpdate() = 0;
    };

    // The live root; null before the gameplay scene and after it is destroyed.
    static Entry* Instance() { return instance; }

    Orin::Core::CallbackList<> OnCalculatedOfflineDuration;

    PlayerDataObject* playerDataObject = nullptr;
    PlayerDataSaver* playerDataSaver = nullptr;
    GameStateManager* gameStateManager = nullptr;
    GameBalance* gameBalance = nullptr;
    ScreenInfo* screenInfo = nullptr;
    MainCameraVibrator* mainCameraVibrator = nullptr;
    ColorManager* colorManager = nullptr;
    GameObject* noInternetPopup = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    UndoManager* undoManager = nullptr;
    TubeSkinManager* tubeSkinManager = nullptr;
    ThemeManager* themeManager = nullptr;
    Orin::Core::SceneEvent onAppResume;
    std::vector<InactiveUpdatable*> updatableObjects;

    // Created when the root wakes; null before.
    Orin::Core::Architecture::Pool::GeneralPool* GeneralPool() const { return generalPool_.get(); }
    TimeSpan LastOfflineTimeSpan() const { return lastOfflineTimeSpan_; }
    bool IsFirstLaunch() const { return isFirstLaunch_; }

    void TrySaveInstallTime();
    void CalculateLastOfflineTime();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    static constexpr Orin::Core::RunValue<&EntryRun::instance> instance{};

    std::unique_ptr<Orin::Core::Architecture::Pool::GeneralPool> generalPool_;
    TimeSpan lastOfflineTimeSpan_{0};
    bool isFirstLaunch_ = false;
};
