// What the playfield of a gameplay scene needs from the game around it. The game flow sits above
// the playfield: it answers through the hooks here and hears the tubes through the events, all
// connected by the scene assembly. One per gameplay scene.
#pragma once

#include <functional>
#include <vector>

#include "components/SceneInstance.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"

class LevelEntry;
class Tube;

class PlayfieldContext final : public Component, public SceneInstance<PlayfieldContext> {
public:
    // The game's phase; without a flow the playfield behaves as before the first pour.
    std::function<bool()> isPreparing;
    std::function<bool()> isOver;
    std::function<bool()> isWon;  // over, and won
    // The flow's state-change and reset events, and the level it dealt last.
    Orin::Core::CallbackList<>* stateChanged = nullptr;
    Orin::Core::CallbackList<>* gameReset = nullptr;
    Orin::Core::CallbackList<>* levelSpawned = nullptr;
    std::function<const LevelEntry*()> currentLevelEntry;

    // The first accepted tap before the first pour: the game starts.
    Orin::Core::CallbackList<> OnPlayStarted;
    // A pour was decided: giver, receiver and the whole units that move (for undo).
    Orin::Core::CallbackList<Tube*, Tube*, int> OnPourCommitted;

    // The assembly's subscriptions to the events above; they go with the scene.
    std::vector<Orin::Core::Subscription> connections;

    bool IsPreparing() const { return !isPreparing || isPreparing(); }
    bool IsOver() const { return isOver && isOver(); }
    bool IsWon() const { return isWon && isWon(); }
    const LevelEntry* CurrentLevelEntry() const {
        return currentLevelEntry ? currentLevelEntry() : nullptr;
    }
};
