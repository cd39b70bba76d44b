#include "persistence/PlayerDataSaver.h"

#include <stdexcept>
#include <utility>

#include "engine/PlayerPrefs.h"
#include "persistence/DateTimeTicks.h"
#include "persistence/PlayerDataObject.h"

Orin::Core::CallbackList<> PlayerDataSaver::OnBeforeSave;

namespace {
// Raising the event never finds it empty.
const bool noOpHandlerAdded = (PlayerDataSaver::OnBeforeSave.AddPersistent([] {}), true);

std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}
}  // namespace

std::int64_t PlayerDataSaver::Now() {
    return Clock() ? Clock()() : DateTimeTicks::Now();
}

void PlayerDataSaver::SetClock(std::function<std::int64_t()> clock) {
    Clock() = std::move(clock);
}

void PlayerDataSaver::Save(PlayerDataObject& playerDataObject) {
    (void)noOpHandlerAdded;
    OnBeforeSave.Invoke();
    playerDataObject.Data().SetLastTimeSaved(Now());
    playerDataObject.SaveData();
}

void PlayerDataSaver::AddTimeSpentInGame(PlayerDataObject& record) const {
    record.Data().AddTimeSpentInGame(interval);
}

PlayerDataObject& PlayerDataSaver::EntryData() const {
    if (!playerDataObject) throw std::logic_error("PlayerDataSaver has no player data object");
    return *playerDataObject;
}

void PlayerDataSaver::Start() {
    StartRoutine(SaveLoop());
}

Routine PlayerDataSaver::SaveLoop() {
    interval = mobileInterval;
    PlayerDataObject& data = EntryData();
    for (;;) {
        // Real time: the period runs on through pauses of game time and while in the background.
        co_await WaitRealSeconds{interval};
        AddTimeSpentInGame(data);
        Save(data);
    }
}

void PlayerDataSaver::OnEndOfFrame() {
    if (!saveThisFrame) return;
    Save(EntryData());
    saveThisFrame = false;
}

void PlayerDataSaver::OnApplicationFocus(bool focused) {
    if (!focused) Save(EntryData());
}

void PlayerDataSaver::OnApplicationPause(bool paused) {
    if (paused && playerPrefs) playerPrefs->Save();
}

void PlayerDataSaver::OnApplicationQuit() {
    // Preferences first: a failing record save must not cost them as well.
    if (playerPrefs) playerPrefs->Save();
    Save(EntryData());
}
