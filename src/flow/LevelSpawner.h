// Chooses when a new layout is dealt (scene start, restart, a new game) and announces it; which
// deal it is comes from the selected level source (the campaign unless another is selected).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "puzzle/LevelEntry.h"

class LevelSource;

class LevelSpawner : public Component {
public:
    Orin::Core::CallbackList<> OnSpawnedLevelEntry;

    // Null until the first spawn.
    const std::shared_ptr<LevelEntry>& CurrentLevelEntry() const { return currentLevelEntry; }
    bool IsRepeatedLevel() const { return isRepeatedLevel; }
    // The fewest pours that sort the current deal, as its fair-deal decision found them; none
    // when no solver ran or it could not decide.
    std::optional<std::int32_t> CurrentBestPours() const { return currentBestPours; }
    std::int32_t LastSpawnedGameCount() const { return lastSpawnedGameCount; }
    std::int32_t LastSpawnedLevel() const { return lastSpawnedLevel; }

    // The kind of level the next spawn deals; the current entry stays its own source's.
    void SelectSource(LevelSource& source) { selectedSource = &source; }
    LevelSource* SelectedSource() const { return selectedSource; }
    // The source that dealt the current entry: what its win does and pays. Null until the
    // first spawn.
    LevelSource* CurrentSource() const { return currentSource; }

    void SpawnLevelEntry();
    void RespawnCurrentLevel() { SpawnLevelEntry(); }

protected:
    // The first spawn waits for Start, when every component of the scene exists.
    void Start() override;
    void OnDestroy() override;

private:
    void HandleStateChanged();

    std::int32_t lastSpawnedGameCount = -1;
    std::int32_t lastSpawnedLevel = -1;
    std::shared_ptr<LevelEntry> currentLevelEntry;
    bool isRepeatedLevel = false;
    LevelSource* selectedSource = nullptr;
    LevelSource* currentSource = nullptr;
    std::optional<std::int32_t> currentBestPours;
    Orin::Core::Subscription reset;
    Orin::Core::Subscription stateChanged;
};
