// What the playfield of a gameplay scene needs from the game around it, and the playfield's own
// shared state. The game flow sits above the playfield: it answers through the hooks here and
// hears the tubes through the events, all connected by the scene assembly. One per gameplay
// scene, so every scene starts from a clean playfield.
#pragma once

#include <functional>
#include <vector>

#include "components/SceneInstance.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "playfield/tube/PourTuning.h"

class LevelEntry;
class PlayerPrefs;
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
    // Whether the rating prompt is on screen; taps on tubes are dropped while it is.
    std::function<bool()> isRatingPromptShown;
    // Where the pour takes its tuning from, asked at every use so a new value applies at the next
    // frame; without one the pour uses the default tuning.
    std::function<PourTuning()> pourTuning;
    // The store the player's sound and vibration settings live in; without one they live in
    // memory only and start on.
    PlayerPrefs* preferences = nullptr;

    // The first accepted tap before the first pour: the game starts.
    Orin::Core::CallbackList<> OnPlayStarted;
    // A pour was decided: giver, receiver and the whole units that move (for undo).
    Orin::Core::CallbackList<Tube*, Tube*, int> OnPourCommitted;

    // The assembly's subscriptions to the events above; they go with the scene.
    std::vector<Orin::Core::Subscription> connections;

    // The playfield's shared state, reached through the static fronts of the tubes, views and
    // feedback (TubeMovement::IsTransfering, TubeView::MaxWorldGlassHeight, SoundManager::EffectOn
    // and the like); with no context the fronts answer these defaults and keep nothing.
    static constexpr float DefaultStreamTimeoutSeconds = 3;
    bool isTransfering = false;     // a pour is in progress somewhere
    Tube* activeTube = nullptr;     // the lifted (or rising) tube waiting for a target
    float maxWorldGlassHeight = 0;  // tallest glass of the current level, world units
    float topRowY = 0;  // the highest row's rest height, in the playfield (a glass in flight
                        // stays under that row's lifted glass)
    bool waterTransferredThisFrame = false;  // liquid moved this frame: the pour's haptics
    // A pour whose stream has not arrived after this many seconds is carried out anyway.
    float streamTimeoutSeconds = DefaultStreamTimeoutSeconds;
    bool colorSymbols = false;  // a distinct symbol on every layer, for colour-blind players
    // An on/off player setting, read from the preference store on first use and then kept.
    struct StoredSetting {
        bool loaded = false;
        bool on = true;
    };
    StoredSetting effectOn;
    StoredSetting vibrationEnable;

    bool IsPreparing() const { return !isPreparing || isPreparing(); }
    bool IsOver() const { return isOver && isOver(); }
    bool IsWon() const { return isWon && isWon(); }
    const LevelEntry* CurrentLevelEntry() const {
        return currentLevelEntry ? currentLevelEntry() : nullptr;
    }
    bool IsRatingPromptShown() const { return isRatingPromptShown && isRatingPromptShown(); }
    PourTuning Tuning() const { return pourTuning ? pourTuning() : PourTuning{}; }
};
