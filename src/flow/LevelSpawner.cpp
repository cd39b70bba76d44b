#include "flow/LevelSpawner.h"

#include <stdexcept>

#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSource.h"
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
    if (!selectedSource) throw std::logic_error("LevelSpawner needs a level source selected");
    const PlayerData& data = root.playerDataObject->Data();
    lastSpawnedGameCount = data.GameCount();
    lastSpawnedLevel = data.Level();
    LevelSource& source = *selectedSource;
    std::shared_ptr<LevelEntry> entry = root.levelGenerator->GetLevel(source.NextDeal(data));
    currentLevelEntry = std::move(entry);
    currentSource = &source;
    currentBestPours = root.levelGenerator->LastDeal().shortest;
    // No source deals a level already passed as a repeat yet.
    isRepeatedLevel = false;
    OnSpawnedLevelEntry.Invoke();
    // With fair deals, a restart's deal is dealt now and decided on a worker, so the restart
    // does not run the solver on its frame either.
    root.levelGenerator->Prepare(source.NextDeal(data));
}

void LevelSpawner::HandleStateChanged() {
    Entry& root = Root();
    // A won level: the next one is dealt and decided while the win screen shows.
    if (root.gameStateManager->CurrentState() == GameState::Over &&
        root.gameStateManager->WonFlag() && selectedSource) {
        // A one-off kind of level (the daily) hands play back, before the next deal is made.
        if (currentSource == selectedSource)
            if (LevelSource* next = currentSource->SourceAfterWin()) selectedSource = next;
        root.levelGenerator->Prepare(selectedSource->NextDeal(root.playerDataObject->Data()));
    }
    if (root.gameStateManager->CurrentState() != GameState::Beat) return;
    const PlayerData& data = root.playerDataObject->Data();
    if (data.GameCount() != lastSpawnedGameCount || data.Level() != lastSpawnedLevel) {
        SpawnLevelEntry();
    }
}
