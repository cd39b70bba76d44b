// Saves the player record on a real-time period, when the app loses focus, on quit, and at the end
// of a frame in which some part asked for a save or the coins changed (a reward or a purchase
// must not come undone by a crash). A save is a snapshot of the whole record taken on the main
// thread and written by the save writer, so no frame waits for the disk; focus loss and quit
// wait for it. A save that fails (a full disk) keeps the record in memory, tells its listeners
// once, and is tried again after a growing delay.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"

class PlayerDataObject;
class PlayerPrefs;

// The run's before-save event, with its no-op handler from the start of the run.
struct PlayerDataSaverRun {
    Orin::Core::CallbackList<> OnBeforeSave;
    PlayerDataSaverRun() {
        OnBeforeSave.AddPersistent([] {});
    }
};

class PlayerDataSaver final : public Component {
public:
    // Raised at the start of every save through Save(); holds a no-op handler from the start.
    static constexpr Orin::Core::RunEvent<&PlayerDataSaverRun::OnBeforeSave> OnBeforeSave{};
    // Raised once when saves start failing (true when the storage is full) and once when a save
    // succeeds again; the scene assembly shows and hides the player's notice on them.
    Orin::Core::CallbackList<bool> OnSaveFailed;
    Orin::Core::CallbackList<> OnSaveRecovered;

    float mobileInterval = 300;  // designer value, from data/
    float standAloneInterval =
        10;  // designer value; this build runs like a phone and uses mobileInterval
    // The record to save, set by the scene assembly (the root's player data object).
    PlayerDataObject* playerDataObject = nullptr;
    // Seconds of real time before a failed save is tried again; the delay doubles with every
    // failure in a row, up to maxRetryDelay. Requests made meanwhile wait for the retry.
    float firstRetryDelay = 1;
    float maxRetryDelay = 60;
    // The preference store to flush on pause and quit; optional, set by the scene assembly.
    PlayerPrefs* playerPrefs = nullptr;

    // Raises OnBeforeSave, stamps lastTimeSaved with now, writes the record file before it
    // returns.
    static void Save(PlayerDataObject& playerDataObject);
    // As Save, through the save writer: the snapshot is taken now and written off the frame. A
    // failure is kept, not thrown: the retry is scheduled and the listeners told when the writer
    // reports it (at the end of a frame). False when the snapshot could not be taken.
    bool TrySave(PlayerDataObject& record);
    // Runs `then` on the main thread once a save taken after this call (the one asked for at the
    // end of this frame, or a retry) is in the file: for what must not be told before it is kept.
    void WhenSaved(std::function<void()> then);
    // Waits for the record's writes under way and delivers their outcome.
    static void FinishWrites();
    bool SavesFailing() const { return failing; }
    // A write refused for want of room (ENOSPC, EDQUOT, SQLITE_FULL).
    static bool IsStorageFull(const std::exception& error);
    void AddTimeSpentInGame(PlayerDataObject& record) const;

    bool SaveThisFrame() const { return saveThisFrame; }
    void SetSaveThisFrame(bool value) { saveThisFrame = value; }
    // The period in force: 0 until the loop starts.
    float Interval() const { return interval; }

    // The local wall clock the record's timestamps are read from, in ticks; tests script it.
    static std::int64_t Now();
    // An empty function restores the device clock.
    static void SetClock(std::function<std::int64_t()> clock);

protected:
    void Start() override;
    void OnEndOfFrame() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Routine SaveLoop();
    PlayerDataObject& EntryData() const;
    void SaveFailed(const std::exception& error, double attemptedAt);
    void Written(std::uint64_t ticket, const std::exception_ptr& failure, double attemptedAt);
    // A failing flush is logged, never thrown: the record's save comes after it.
    void FlushPreferences();

    Orin::Core::Subscription coinsChanged;
    Orin::Core::Subscription lookChanges[4];
    float interval = 0;
    bool saveThisFrame = false;
    bool failing = false;
    float retryDelay = 0;
    double nextRetryAt = 0;       // real time since start
    std::uint64_t submitted = 0;  // saves handed to the writer
    std::uint64_t written = 0;    // the latest of them in the file
    std::uint64_t heard = 0;      // the latest of them whose outcome came back
    std::vector<std::pair<std::uint64_t, std::function<void()>>> afterSave;
    // The writer's completions come back through this, so none reaches a saver that is gone.
    std::shared_ptr<PlayerDataSaver*> self = std::make_shared<PlayerDataSaver*>(this);
};
