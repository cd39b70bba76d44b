// A stored per-level unlock flag ("LevelUnlockedState_<id>" = 1) and the scene events that say
// whether a level may be entered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "framework/OrderedEventDispatcher.h"
#include "framework/RunContext.h"

class PlayerPrefs;

namespace Plume {

// What LevelUnlockedState keeps for the whole run, in the run context.
struct LevelUnlockedStateRun {
    PlayerPrefs* store = nullptr;
};

class LevelUnlockedState : public Component {
public:
    static constexpr std::string_view StoreKeyTemplate = "LevelUnlockedState_{0}";

    std::int32_t levelId = 0;
    Orin::Core::OrderedEventDispatcher onProceedSucceeded;
    Orin::Core::OrderedEventDispatcher onProceedFailed;

    // The preference store the flags live in (set by the assembly); none reads as locked.
    static void SetPreferenceStore(PlayerPrefs* prefs) { store = prefs; }

    static std::string GetLevelStoreKey(std::int32_t id);
    static bool IsLevelUnlocked(std::int32_t id);
    static void UnlockLevel(std::int32_t id);
    bool IsLevelUnlocked() const { return IsLevelUnlocked(levelId); }
    void UnlockLevel() const { UnlockLevel(levelId); }
    void ProceedToLevel() const;

private:
    static constexpr Orin::Core::RunValue<&LevelUnlockedStateRun::store> store{};
};

}  // namespace Plume
