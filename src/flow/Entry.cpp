#include "flow/Entry.h"

#include <stdexcept>

#include "analytics/MyAnalytics.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"

void Entry::Awake() {
    instance = this;
    Plume::MyAnalytics::SetRecord(playerDataObject);
    generalPool_ = std::make_unique<Orin::Core::Architecture::Pool::GeneralPool>();
    Orin::Core::Architecture::Pool::GeneralPool::SetApplication(generalPool_.get());
    TrySaveInstallTime();
    CalculateLastOfflineTime();
}

void Entry::TrySaveInstallTime() {
    if (!playerDataObject) throw std::logic_error("Entry has no player data object");
    isFirstLaunch_ = playerDataObject->Data().TrySetNowAsInstallTime();
    // The first launch writes the record at once, without the saver's stamp.
    if (!isFirstLaunch_) return;
    if (playerDataSaver) {
        // Off the frame; a failure is the launch stamp's save's to report, at the end of this
        // frame, which writes the record too.
        playerDataObject->SaveDataLater({});
        return;
    }
    playerDataObject->SaveData();
}

void Entry::CalculateLastOfflineTime() {
    if (!playerDataObject) throw std::logic_error("Entry has no player data object");
    PlayerData& data = playerDataObject->Data();
    const std::int64_t now = PlayerDataSaver::Now();
    // A record never saved (-99) or stamped with nonsense gives no absence at all.
    const std::int64_t saved = data.LastTimeSaved();
    const TimeSpan absence{saved > 0 ? now - saved : 0};
    data.SetLastTimeSaved(now);
    lastOfflineTimeSpan_ = absence;
    if (playerDataSaver) playerDataSaver->SetSaveThisFrame(true);
    OnCalculatedOfflineDuration.Invoke();
}

void Entry::Update() {
    for (InactiveUpdatable* updatable : updatableObjects)
        if (updatable && !updatable->isActiveAndEnabled()) updatable->InactiveUpdate();
}

void Entry::OnApplicationFocus(bool focused) {
    if (!focused) return;  // the saver saves on focus loss
    CalculateLastOfflineTime();
    onAppResume.Invoke();
}

void Entry::OnDestroy() {
    // A root that is gone must not be reachable: a later scene (or test) would touch freed memory.
    if (instance == this) instance = nullptr;
    if (Plume::MyAnalytics::Record() == playerDataObject) Plume::MyAnalytics::SetRecord(nullptr);
    // The pool goes with this root; spawners must not reach a freed pool.
    if (Orin::Core::Architecture::Pool::GeneralPool::Application() == generalPool_.get())
        Orin::Core::Architecture::Pool::GeneralPool::SetApplication(nullptr);
}
