#include "flow/LevelSpawner.h"

#include <stdexcept>

#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "persistence/PlayerDataObject.h"

namespace {
Entry& Root() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject || !entry->levelGenerator || !entry->gameStateManager) {
        throw std::logic_error(
            "LevelSpawner needs the scene root with its record, generator and game state");
    }
    return *entry;
}
}  // namespace

void LevelSpawner::Start() {
    SpawnLevelEntry();
    // Only after the first spawn: the switch to Beat of that spawn's first tap must find the
    // counters it recorded.
    GameStateManager& manager = *Root().gameStateManager;
    reset = manager.OnReset.Subscribe([this] { SpawnLevelEntry(); });
    stateChanged = manager.OnStateChanged.Subscribe([this] { HandleStateChanged(); });
}

void LevelSpawner::OnDestroy() {
    reset.Reset();
    stateChanged.Reset();
}

void LevelSpawner::SpawnLevelEntry() {
    Entry& root = Root();
    const PlayerData& data = root.playerDataObject->Data();
    lastSpawnedGameCount = data.GameCount();
    lastSpawnedLevel = data.Level();
    bool repeated = false;
    std::shared_ptr<LevelEntry> entry = root.levelGenerator->GetLevelEntryForCurrentLevel(repeated);
    currentLevelEntry = std::move(entry);
    isRepeatedLevel = repeated;
    OnSpawnedLevelEntry.Invoke();
    // With fair deals, a restart's deal is dealt now and decided on a worker, so the restart
    // does not run the solver on its frame either.
    root.levelGenerator->Prepare(lastSpawnedLevel);
}

void LevelSpawner::HandleStateChanged() {
    Entry& root = Root();
    // A won level: the next one is dealt and decided while the win screen shows.
    if (root.gameStateManager->CurrentState() == GameState::Over &&
        root.gameStateManager->WonFlag())
        root.levelGenerator->Prepare(root.playerDataObject->Data().Level());
    if (root.gameStateManager->CurrentState() != GameState::Beat) return;
    const PlayerData& data = root.playerDataObject->Data();
    if (data.GameCount() != lastSpawnedGameCount || data.Level() != lastSpawnedLevel) {
        SpawnLevelEntry();
    }
}
