// Saves the player record on a real-time period, when the app loses focus, on quit, and at the end
// of a frame in which some part asked for a save.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class PlayerDataObject;
class PlayerPrefs;

class PlayerDataSaver final : public Component {
public:
    // Raised at the start of every save through Save(); holds a no-op handler from the start.
    static Orin::Core::CallbackList<> OnBeforeSave;

    float mobileInterval = 300;  // designer value, from data/
    float standAloneInterval =
        10;  // designer value; this build runs like a phone and uses mobileInterval
    // The record to save, set by the scene assembly (the root's player data object).
    PlayerDataObject* playerDataObject = nullptr;
    // The preference store to flush on pause and quit; optional, set by the scene assembly.
    PlayerPrefs* playerPrefs = nullptr;

    // Raises OnBeforeSave, stamps lastTimeSaved with now, writes the record file.
    static void Save(PlayerDataObject& playerDataObject);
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

    float interval = 0;
    bool saveThisFrame = false;
};
