// Turns taps on a tube into lifts and pours, and plays each pour frame by frame: the giver flies
// over the receiver, tilts, waits for its stream to arrive, moves its liquid and flies back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"
#include "framework/SceneEvent.h"
#include "playfield/tube/TubeMovementState.h"

class Tube;
class TubeView;
class WaterWave;
class SortingGroup;
class Collider2D;
class GameObject;

// What TubeMovement keeps for the whole run, in the run context.
struct TubeMovementRun {
    Orin::Core::CallbackList<> OnAnyTubeStartBecomeActive;
    Orin::Core::CallbackList<> OnAnyTubeStartGiving;
    Orin::Core::CallbackList<> OnAnyTubeRefused;
    Orin::Core::CallbackList<> OnAnyTubeCompleted;
};

class TubeMovement : public Cloneable<TubeMovement> {
public:
    static constexpr Orin::Core::RunEvent<&TubeMovementRun::OnAnyTubeStartBecomeActive>
        OnAnyTubeStartBecomeActive{};
    static constexpr Orin::Core::RunEvent<&TubeMovementRun::OnAnyTubeStartGiving>
        OnAnyTubeStartGiving{};
    // A tap asked a tube to take a pour it cannot (it shakes); a pour completed a tube.
    static constexpr Orin::Core::RunEvent<&TubeMovementRun::OnAnyTubeRefused> OnAnyTubeRefused{};
    static constexpr Orin::Core::RunEvent<&TubeMovementRun::OnAnyTubeCompleted>
        OnAnyTubeCompleted{};

    // Fronts over the current scene's playfield context; with no scene: false, none, and the
    // writes are dropped.
    // A pour is in progress somewhere: every tap, undo and extra-tube action waits.
    static bool IsTransfering();
    static void SetIsTransfering(bool value);
    // The lifted (or rising) tube waiting for a target.
    static Tube* ActiveTube();
    static void SetActiveTube(Tube* value);

    // Parts of the tube template.
    Tube* tube = nullptr;
    TubeView* tubeView = nullptr;
    GameObject* glass = nullptr;  // tilts while pouring
    WaterWave* waterWave = nullptr;
    SortingGroup* sortingGroup = nullptr;
    Collider2D* fixedWaterCollider = nullptr;
    Collider2D* waterSqureCollider = nullptr;

    // Template-bound events. Copies start unbound; bindEvents (copied with the template) binds
    // each copy's own events when it wakes.
    Orin::Core::SceneEvent onStartedGivingWater;
    Orin::Core::SceneEvent onFinishedGivingWater;
    Orin::Core::SceneEvent onStartedTransferringWater;
    Orin::Core::SceneEvent onMoveAwayFromGround;
    Orin::Core::SceneEvent onBackToGround;
    Orin::Core::SceneEvent onIncorrect;
    Orin::Core::SceneEvent onCompleted;
    Orin::Core::SceneEvent startShakingDelegate;
    Orin::Core::SceneEvent stopShakingDelegate;
    std::function<void(TubeMovement&)> bindEvents;

    TubeMovement() = default;
    TubeMovement(const TubeMovement& other);

    float initialX() const { return initialX_; }
    float initialY() const { return initialY_; }
    bool IsCompleted() const { return isCompleted; }
    TubeMovementState State() const { return state; }
    const std::vector<Tube*>& GivingTubes() const { return givingTubes; }
    Tube* ReceivingTube() const { return receivingTube; }
    bool TransferingWater() const { return transferingWater; }
    bool FinishedTransfering() const { return finishedTransfering; }
    bool ParticleHit() const { return particleHit; }

    float ActiveAdditionalY() const;
    float GivingAdditionalY() const;

    void HandleMouseDown();
    bool TryReceivingFromActiveTube();
    void StartGivingTo(Tube& receiving, int amount);
    void RemoveFromGivingList(Tube& giving);
    void UpdateCompleteStatus();
    void SaveInitialPosition();
    void SaveInitialX();
    // Where the tube stands at rest (local units), lifted or not.
    Vector2 InitialPosition() const { return {initialX_, initialY_}; }
    void BecomeIdleImmediately();
    void HandlParticleHit() { particleHit = true; }
    void Shake() { startShakingDelegate.Invoke(); }
    void StopShaking() { stopShakingDelegate.Invoke(); }

    Routine BecomeActive();
    Routine BecomeIdle();
    Routine GiveTo(Tube& receiving, int amount);
    Routine TransferWater(int amount);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnMouseDown() override;
    void OnCloned(const CloneMap& map) override;

private:
    void OnStateChanged();
    void SetLocalXY(float x, float y, float z);
    // A glass straightening after its pour sinks as it turns, so it never rises above the room
    // the top row's lifted glass takes (where the camera fit keeps the UI away).
    void KeepUnderTheCeiling();
    void SetWaterCollidersEnabled(bool enabled);

    float initialX_ = 0;
    float initialY_ = 0;
    bool mouseDownThisFrame = false;
    std::vector<Tube*> givingTubes;
    Tube* receivingTube = nullptr;
    bool transferingWater = false;
    bool finishedTransfering = false;
    bool particleHit = false;
    bool isCompleted = false;
    bool pouring = false;  // this tube's GiveTo holds the shared transfer flag
    TubeMovementState state = TubeMovementState::Idle;
    RoutineHandle becomeActiveRoutine;
    Orin::Core::Subscription stateChanged;
    Orin::Core::Subscription reset;
};
