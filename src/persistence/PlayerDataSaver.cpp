#include "persistence/PlayerDataSaver.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/KeyValueDatabase.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "framework/SaveWriter.h"
#include "persistence/DateTimeTicks.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"

namespace {

std::function<std::int64_t()>& Clock() {
    struct ClockRun {
        std::function<std::int64_t()> clock;
    };
    return Orin::Core::RunContext::Current().Get<ClockRun>().clock;
}
}  // namespace

std::int64_t PlayerDataSaver::Now() {
    return Clock() ? Clock()() : DateTimeTicks::Now();
}

void PlayerDataSaver::SetClock(std::function<std::int64_t()> clock) {
    Clock() = std::move(clock);
}

void PlayerDataSaver::Save(PlayerDataObject& playerDataObject) {
    OnBeforeSave.Invoke();
    playerDataObject.Data().SetLastTimeSaved(Now());
    playerDataObject.SaveData();
}

bool PlayerDataSaver::IsStorageFull(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        const std::error_code code = system->code();
        return code == std::errc::no_space_on_device ||
               (code.category() == std::generic_category() && code.value() == EDQUOT);
    }
    if (const auto* database = dynamic_cast<const KeyValueDatabaseError*>(&error))
        return database->StorageFull();
    return false;
}

bool PlayerDataSaver::TrySave(PlayerDataObject& record) {
    const std::uint64_t ticket = submitted + 1;
    try {
        OnBeforeSave.Invoke();
        record.Data().SetLastTimeSaved(Now());
        std::weak_ptr<PlayerDataSaver*> saver = self;
        const double attemptedAt = Time::realtimeSinceStartup();
        record.SaveDataLater([saver, ticket, attemptedAt](std::exception_ptr failure) {
            if (const auto alive = saver.lock()) (*alive)->Written(ticket, failure, attemptedAt);
        });
        submitted = ticket;
    } catch (const std::exception& error) {
        SaveFailed(error, Time::realtimeSinceStartup());
        return false;
    }
    return true;
}

void PlayerDataSaver::Written(std::uint64_t ticket, const std::exception_ptr& failure,
                              double attemptedAt) {
    heard = std::max(heard, ticket);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            SaveFailed(error, attemptedAt);
        } catch (...) {
            SaveFailed(std::runtime_error("unknown failure"), attemptedAt);
        }
        return;
    }
    written = std::max(written, ticket);
    if (failing) {
        failing = false;
        Orin::Core::OrinLog::LogInfo("the player record is saved again");
        OnSaveRecovered.Invoke();
    }
    // In the order they were asked for; a callback may ask again.
    std::vector<std::function<void()>> due;
    std::erase_if(afterSave, [&](auto& waiting) {
        if (waiting.first > written) return false;
        due.push_back(std::move(waiting.second));
        return true;
    });
    for (auto& then : due) then();
}

void PlayerDataSaver::WhenSaved(std::function<void()> then) {
    afterSave.emplace_back(submitted + 1, std::move(then));
    saveThisFrame = true;
}

void PlayerDataSaver::FinishWrites() {
    Orin::Core::SaveWriter::Current().Flush();
}

void PlayerDataSaver::SaveFailed(const std::exception& error, double now) {
    // The delay runs from the attempt, however long the writer took to tell of it.
    if (failing) {
        retryDelay = std::min(retryDelay * 2, maxRetryDelay);
        nextRetryAt = now + retryDelay;
        return;
    }
    // One line and one notice for the whole burst of failures, not one per retry.
    failing = true;
    retryDelay = std::min(firstRetryDelay, maxRetryDelay);
    nextRetryAt = now + retryDelay;
    const bool full = IsStorageFull(error);
    Orin::Core::OrinLog::LogError(std::string("cannot save the player record") +
                                  (full ? " (storage full)" : "") + ": " + error.what() +
                                  "; keeping it in memory and trying again");
    OnSaveFailed.Invoke(full);
}

void PlayerDataSaver::FlushPreferences() {
    if (!playerPrefs) return;
    playerPrefs->TrySave();  // on failure the changes stay pending for the next flush
}

void PlayerDataSaver::AddTimeSpentInGame(PlayerDataObject& record) const {
    record.Data().AddTimeSpentInGame(interval);
}

PlayerDataObject& PlayerDataSaver::EntryData() const {
    if (!playerDataObject) throw std::logic_error("PlayerDataSaver has no player data object");
    return *playerDataObject;
}

void PlayerDataSaver::Start() {
    // What the player pays and gets reaches the file in the frame it changes: coins, and the
    // looks owned and chosen (a pick in the shop, a grant).
    const auto request = [this] { saveThisFrame = true; };
    const auto requestFor = [this](int) { saveThisFrame = true; };
    coinsChanged = PlayerData::OnCoinsChanged.Subscribe(request);
    lookChanges[0] = PlayerData::OnTubeSkinChanged.Subscribe(request);
    lookChanges[1] = PlayerData::OnThemeChanged.Subscribe(request);
    lookChanges[2] = PlayerData::OnSkinUnlocked.Subscribe(requestFor);
    lookChanges[3] = PlayerData::OnThemeUnlocked.Subscribe(requestFor);
    StartRoutine(SaveLoop());
}

Routine PlayerDataSaver::SaveLoop() {
    interval = mobileInterval;
    PlayerDataObject& data = EntryData();
    for (;;) {
        // Real time: the period runs on through pauses of game time and while in the background.
        co_await WaitRealSeconds{interval};
        AddTimeSpentInGame(data);
        TrySave(data);
    }
}

void PlayerDataSaver::OnEndOfFrame() {
    // The outcome of the writes finished since the last frame: failures and recoveries are told
    // here, on the main thread.
    Orin::Core::SaveWriter::Current().Poll();
    // While saves fail, a request waits for the retry, which writes the latest record anyway:
    // a save is tried once per retry period, never every frame.
    const bool requested = std::exchange(saveThisFrame, false);
    // A retry waits for the outcome of the attempt before it, or every frame would try again.
    const bool due =
        failing ? Time::realtimeSinceStartup() >= nextRetryAt && heard == submitted : requested;
    if (due) TrySave(EntryData());
}

void PlayerDataSaver::OnApplicationFocus(bool focused) {
    if (focused) return;
    // The app may be killed while in the background: the record is in its file before it goes.
    TrySave(EntryData());
    FinishWrites();
}

void PlayerDataSaver::OnApplicationPause(bool paused) {
    if (!paused) return;
    FlushPreferences();
    FinishWrites();
}

void PlayerDataSaver::OnApplicationQuit() {
    // The record first: where a change spans both stores (a grant and its count), the count may
    // lag the record, never lead it. Neither save throws, so one failing costs the other nothing.
    TrySave(EntryData());
    FlushPreferences();
    FinishWrites();
}
