/*
 * Runs one tube's part in the game as a state machine: a tap lifts it, lowers it or pours the
 * lifted tube into it. The tapped tube decides as the receiver, then the giver runs GiveTo, which
 * tilts and flies the glass and starts TransferWater to move the drawn liquid. The models' totals
 * change when the pour is accepted, the views only as the liquid flows. The lifted tube and the
 * flag that blocks taps live in the playfield context, shared by all tubes, so each path that ends
 * a lift or a pour has to release them.
 */
#include "playfield/tube/TubeMovement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/CloneMap.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/SortingGroup.h"
#include "engine/Time.h"
#include "framework/OrinLog.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/feedback/WaterHaptic.h"
#include "playfield/tube/PourTuning.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeView.h"
#include "playfield/tube/WaterWave.h"
#include "puzzle/PouringRule.h"

namespace {
PlayfieldContext* Context() {
    return PlayfieldContext::Instance();
}

// With no context the game does not count as over.
bool IsOver() {
    const PlayfieldContext* context = Context();
    return context && context->IsOver();
}

float StreamTimeoutSeconds() {
    const PlayfieldContext* context = Context();
    return context ? context->streamTimeoutSeconds : PlayfieldContext::DefaultStreamTimeoutSeconds;
}

// How far above the receiver's rim the lip pours from, in heights of the tallest glass: the
// stream falls through the air before it enters.
constexpr float LipClearance = 0.12f;

// How far the giver's glass would stick out past the screen's left and right sides at worst
// while it tilts to `degrees` with `lip` over x: its corners as they are now, turned about the lip.
struct Overhang {
    // World units past each edge; 0 means the glass stays inside on that side.
    float left = 0;
    float right = 0;
    float Total() const { return left + right; }
};

// Turns the corners on top of the glass's present rotation, so it is meant to be asked before the
// tilt begins. Without an engine or with a corner missing it reports no overhang, which leaves the
// caller's first choice of side standing.
Overhang Overflow(const TubeView& view, const GameObject& lip, float x, float degrees) {
    Engine* engine = Engine::Current();
    if (!engine || !view.normalBottomLeft || !view.normalBottomRight || !view.normalTopLeft ||
        !view.normalTopRight)
        return {};
    const CameraView& camera = engine->Camera();
    // The corners stand inside the glass's drawn outline: a small margin keeps all of it in.
    constexpr float EdgeMargin = 0.3f;
    // The margin pulls both limits inwards: a left edge at -4 counts as -3.7.
    const float minX =
        camera.ScreenToWorld({0, 0}, Screen::width(), Screen::height()).x + EdgeMargin;
    const float maxX = camera
                           .ScreenToWorld({static_cast<float>(Screen::width()), 0}, Screen::width(),
                                          Screen::height())
                           .x -
                       EdgeMargin;
    const Vector2 at = lip.position().xy();
    float low = x, high = x;
    constexpr int Steps = 10;
    // Ten angles on the way, not just the last, because a corner can reach furthest out part of
    // the way through the turn.
    for (int step = 1; step <= Steps; ++step) {
        const float radians =
            degrees * static_cast<float>(step) / Steps * std::numbers::pi_v<float> / 180;
        for (const GameObject* corner : {view.normalBottomLeft, view.normalBottomRight,
                                         view.normalTopLeft, view.normalTopRight}) {
            const Vector2 d = corner->position().xy() - at;
            // The x part of a rotation about the lip. A corner 1 right of the lip and 4 below it,
            // turned by 90 degrees, lands 4 to the right, so a positive tilt lays the glass out to
            // the right.
            const float turned = x + d.x * std::cos(radians) - d.y * std::sin(radians);
            low = std::min(low, turned);
            high = std::max(high, turned);
        }
    }
    return {std::max(0.0f, minX - low), std::max(0.0f, high - maxX)};
}
}  // namespace

// One flag for the whole scene: a pour between two tubes blocks taps on the others too.
bool TubeMovement::IsTransfering() {
    const PlayfieldContext* context = Context();
    return context && context->isTransfering;
}

void TubeMovement::SetIsTransfering(bool value) {
    if (PlayfieldContext* context = Context()) context->isTransfering = value;
}

Tube* TubeMovement::ActiveTube() {
    const PlayfieldContext* context = Context();
    return context ? context->activeTube : nullptr;
}

void TubeMovement::SetActiveTube(Tube* value) {
    if (PlayfieldContext* context = Context()) context->activeTube = value;
}

// Copies the wiring only. The state, the list of givers, the saved position and the subscriptions
// are left out, so a clone does not start in the middle of its source's pour. The pointers still
// aim at the source's objects until OnCloned remaps them.
TubeMovement::TubeMovement(const TubeMovement& other)
    : Cloneable<TubeMovement>(other),
      tube(other.tube),
      tubeView(other.tubeView),
      glass(other.glass),
      waterWave(other.waterWave),
      sortingGroup(other.sortingGroup),
      fixedWaterCollider(other.fixedWaterCollider),
      waterSqureCollider(other.waterSqureCollider),
      bindEvents(other.bindEvents) {}

void TubeMovement::OnCloned(const CloneMap& map) {
    tube = map.Remap(tube);
    tubeView = map.Remap(tubeView);
    glass = map.Remap(glass);
    waterWave = map.Remap(waterWave);
    sortingGroup = map.Remap(sortingGroup);
    fixedWaterCollider = map.Remap(fixedWaterCollider);
    waterSqureCollider = map.Remap(waterSqureCollider);
}

void TubeMovement::Awake() {
    if (bindEvents) bindEvents(*this);
    // Off until a pour into this tube needs them; GiveTo switches them on and off again.
    SetWaterCollidersEnabled(false);
    if (PlayfieldContext* context = Context()) {
        // The callback captures this, so the handle is kept and reset in OnDestroy.
        if (context->stateChanged)
            stateChanged = context->stateChanged->Subscribe([this] { OnStateChanged(); });
        if (context->gameReset)
            reset = context->gameReset->Subscribe([] { SetIsTransfering(false); });
    }
}

void TubeMovement::OnDestroy() {
    stateChanged.Reset();
    reset.Reset();
    // The context would otherwise go on pointing at a destroyed tube.
    if (ActiveTube() == tube) SetActiveTube(nullptr);
    // A pour cut off with its tube (a level drawn anew) must not block the next taps.
    if (pouring) SetIsTransfering(false);
}

// On a win a lifted tube goes back down by itself. A giving or receiving tube is left alone, as
// its pour brings it to rest.
void TubeMovement::OnStateChanged() {
    const PlayfieldContext* context = Context();
    if (!gameObject().activeInHierarchy() || !context || !context->IsWon()) return;
    if (state == TubeMovementState::BecomingActive) {
        // The rise is still running here and would fight the descent over the same position; in
        // the Active state it has already ended.
        StopAllRoutines();
        StartRoutine(BecomeIdle());
    } else if (state == TubeMovementState::Active) {
        StartRoutine(BecomeIdle());
    }
}

float TubeMovement::ActiveAdditionalY() const {
    // Scaled by the tallest glass rather than this one, so tubes of different sizes rise equally:
    // a height of 4 and a factor of 0.25 lift by 1.
    return TubeView::MaxWorldGlassHeight() * PourTuning::Current().lifUpFactor;
}

float TubeMovement::GivingAdditionalY() const {
    return TubeView::MaxWorldGlassHeight() * PourTuning::Current().givingLifUpFactor;
}

// Only notes the tap; LateUpdate acts on it once the event system can be asked whether the
// interface took it.
void TubeMovement::OnMouseDown() {
    if (const PlayfieldContext* context = Context(); context && context->IsRatingPromptShown())
        return;
    mouseDownThisFrame = true;
}

void TubeMovement::LateUpdate() {
    if (mouseDownThisFrame) {
        const EventSystem* events = EventSystem::current();
        if (!events || !events->currentSelectedGameObject()) HandleMouseDown();
    }
    // Cleared even when the interface held the selection, so such a tap is dropped and not played
    // later.
    mouseDownThisFrame = false;
}

// A tap on the lifted tube lowers it. With another tube lifted, this one tries to receive; if
// refused, the other goes down and this one rises instead. With none lifted, this one rises.
void TubeMovement::HandleMouseDown() {
    if (IsTransfering() || isCompleted || IsOver()) return;
    if (state == TubeMovementState::Active) {
        onIncorrect.Invoke();
        StartRoutine(BecomeIdle());
        return;
    }
    // A tube on its way up or down, or taking part in a pour, ignores taps.
    if (state != TubeMovementState::Idle) return;
    if (Tube* active = ActiveTube()) {
        if (TryReceivingFromActiveTube()) return;
        if (active->tubeMovement) {
            TubeMovement& lifted = *active->tubeMovement;
            lifted.StartRoutine(lifted.BecomeIdle());
        }
        becomeActiveRoutine = StartRoutine(BecomeActive());
        // After the rise has begun, which stops any shake: this one shows the refusal.
        if (active != tube) {
            Shake();
            OnAnyTubeRefused.Invoke();
        }
        return;
    }
    // An empty tube shakes instead of rising, so it does not become a giver.
    if (tube->CurrentWaterHeight() < 1)
        startShakingDelegate.Invoke();
    else
        becomeActiveRoutine = StartRoutine(BecomeActive());
    // The first tap starts play, even one that only shakes an empty tube.
    if (PlayfieldContext* context = Context(); context && context->IsPreparing())
        context->OnPlayStarted.Invoke();
}

// Runs on the receiver. A refusal returns false before anything has changed, so the caller can go
// on to lift this tube.
bool TubeMovement::TryReceivingFromActiveTube() {
    Tube* giver = ActiveTube();
    if (!giver || !giver->tubeMovement || giver == tube) return false;
    // Only a tube holding liquid can be lifted, so an accepted pour moves at least one unit.
    const PourDecision decision = PouringRule::Decide(giver->Model(), tube->Model());
    if (!decision.accepted) return false;
    const int amount = decision.amount;
    // Booked at once, before any liquid is drawn moving: a receiver at 1 that accepts 2 stands at
    // 3 from here on. It must follow Decide, which needs the old total.
    tube->SetCurrentWaterHeight(tube->CurrentWaterHeight() + amount);
    givingTubes.push_back(giver);
    state = TubeMovementState::Receiving;
    giver->tubeMovement->StartGivingTo(*tube, amount);
    return true;
}

void TubeMovement::StartGivingTo(Tube& receiving, int amount) {
    stopShakingDelegate.Invoke();
    // Listeners hear of the pour when the receiver's total is already raised but the giver's is
    // not yet lowered; GiveTo does that.
    if (PlayfieldContext* context = Context())
        context->OnPourCommitted.Invoke(tube, &receiving, amount);
    StartRoutine(GiveTo(receiving, amount));
}

// Called on the receiver as a giver's transfer ends. While other givers remain it stays Receiving,
// and completion is judged only after the last one.
void TubeMovement::RemoveFromGivingList(Tube& giving) {
    givingTubes.erase(std::remove(givingTubes.begin(), givingTubes.end(), &giving),
                      givingTubes.end());
    if (!givingTubes.empty()) return;
    if (tubeView) tubeView->RoundLastWaterSegment();
    state = TubeMovementState::Idle;
    if (tube->Model().IsComplete()) {
        isCompleted = true;
        if (tubeView) tubeView->SetGlassHeight(tubeView->GlassHeight());
        onCompleted.Invoke();
        OnAnyTubeCompleted.Invoke();
    }
}

// Sets the flag from the model without raising the completion events, and can clear it as well.
void TubeMovement::UpdateCompleteStatus() {
    isCompleted = tube->Model().IsComplete();
    if (tubeView) tubeView->SetGlassHeight(tubeView->GlassHeight());
}

// The resting place in the parent's space. Lifts are measured from it and flights return to it, so
// it has to be taken while the tube stands at rest.
void TubeMovement::SaveInitialPosition() {
    const Vector3 p = gameObject().localPosition();
    initialX_ = p.x;
    initialY_ = p.y;
}

void TubeMovement::SaveInitialX() {
    initialX_ = gameObject().localPosition().x;
}

void TubeMovement::BecomeIdleImmediately() {
    if (ActiveTube() == tube) SetActiveTube(nullptr);
    // Stopped before the move, or a running flight would carry the tube off again on its next
    // frame.
    StopAllRoutines();
    const float z = gameObject().localPosition().z;
    gameObject().SetLocalPosition({initialX_, initialY_, z});
    state = TubeMovementState::Idle;
}

// Caps the glass at the top of a lifted tube in the top row: a row at 3, a height of 4 and a lift
// of 1 give a ceiling of 8. A glass reaching 8.5 is lowered by 0.5; one below the ceiling is not
// moved.
void TubeMovement::KeepUnderTheCeiling() {
    const PlayfieldContext* context = Context();
    if (!context || !tubeView) return;
    const float ceiling = context->topRowY + TubeView::MaxWorldGlassHeight() +
                          TubeView::MaxWorldGlassHeight() * PourTuning::Current().lifUpFactor;
    // The glass's highest corner, measured in the tube's own parent (which the corners share).
    const Vector3 p = gameObject().localPosition();
    const float rootY = gameObject().position().y;
    // Starts far below, so with no corners set the tube stays where it is.
    float top = -1e9f;
    for (const GameObject* corner : {tubeView->normalBottomLeft, tubeView->normalBottomRight,
                                     tubeView->normalTopLeft, tubeView->normalTopRight})
        if (corner) top = std::max(top, corner->position().y - rootY + p.y);
    if (top > ceiling) SetLocalXY(p.x, p.y - (top - ceiling), p.z);
}

void TubeMovement::SetLocalXY(float x, float y, float z) {
    gameObject().SetLocalPosition({x, y, z});
}

// The stream tests these colliders to learn that it has arrived, and a disabled one does not count
// as a hit.
void TubeMovement::SetWaterCollidersEnabled(bool enabled) {
    if (fixedWaterCollider) fixedWaterCollider->SetEnabled(enabled);
    if (waterSqureCollider) waterSqureCollider->SetEnabled(enabled);
}

Routine TubeMovement::BecomeActive() {
    OnAnyTubeStartBecomeActive.Invoke();
    // Above the resting tubes' 0, so the lifted glass is drawn over its neighbours.
    if (sortingGroup) sortingGroup->sortingOrder = 1;
    stopShakingDelegate.Invoke();
    SetActiveTube(tube);
    state = TubeMovementState::BecomingActive;
    onMoveAwayFromGround.Invoke();
    float y = initialY_;
    const float target = initialY_ + ActiveAdditionalY();
    while (y < target) {
        // The step stops at the target, so the loop ends exactly there. The speed is read afresh
        // each frame: 20 units per second over 0.016 seconds is a step of 0.32.
        y = Mathf::MoveTowards(
            y, target, Time::deltaTime() * static_cast<float>(PourTuning::Current().moveSpeed));
        const Vector3 p = gameObject().localPosition();
        SetLocalXY(p.x, y, p.z);
        co_await NextFrame{};
    }
    state = TubeMovementState::Active;
}

// Straightens the glass first and then flies home. GiveTo awaits it as the last leg of a pour.
Routine TubeMovement::BecomeIdle() {
    stopShakingDelegate.Invoke();
    // Another tube may have taken the slot by now; only its own entry is cleared.
    if (ActiveTube() == tube) SetActiveTube(nullptr);
    state = TubeMovementState::BecomingIdle;
    // Repeat brings a tilt to the right into the positive range, so -80 becomes 280. The turn
    // upright may then end at 360 instead of 0, and the loop accepts both.
    float angle = glass ? Mathf::Repeat(glass->localRotation(), 360.0f) : 0.0f;
    while (!Mathf::Approximately(angle, 0.0f) && !Mathf::Approximately(angle, 360.0f)) {
        angle = Mathf::MoveTowardsAngle(
            angle, 0.0f,
            Time::deltaTime() * static_cast<float>(PourTuning::Current().rotationSpeed));
        if (glass) glass->SetLocalRotation(angle);
        // Turning lifts a corner of the glass, so the height is checked after each step.
        KeepUnderTheCeiling();
        co_await NextFrame{};
    }
    if (glass) glass->SetLocalRotation(0);
    KeepUnderTheCeiling();
    for (;;) {
        const Vector3 p = gameObject().localPosition();
        if (Mathf::Approximately(p.x, initialX_) && Mathf::Approximately(p.y, initialY_)) break;
        const Vector3 next = Mathf::MoveTowards(
            Vector3{p.x, p.y, 0}, Vector3{initialX_, initialY_, 0},
            Time::deltaTime() * static_cast<float>(PourTuning::Current().moveSpeed));
        SetLocalXY(next.x, next.y, 0);
        co_await NextFrame{};
    }
    state = TubeMovementState::Idle;
    // Lowered only once home, so the tube stays in front for the whole flight.
    if (sortingGroup) sortingGroup->sortingOrder = 0;
    onBackToGround.Invoke();
}

// The giver's side of a pour: choose a side, tilt and fly until the lip stands over the receiver,
// let TransferWater run, then return. The tap block holds until the giver is home again.
Routine TubeMovement::GiveTo(Tube& receiving, int amount) {
    OnAnyTubeStartGiving.Invoke();
    TubeMovement& receiver = *receiving.tubeMovement;
    receiver.SetWaterCollidersEnabled(true);
    if (waterWave) waterWave->SetIsVisible(true);
    SetIsTransfering(true);
    // Marks this tube as the one holding the tap block, so that OnDestroy knows to release it.
    pouring = true;
    if (ActiveTube() == tube) SetActiveTube(nullptr);
    // The model gives up the units now; the drawn liquid follows in TransferWater.
    tube->SetCurrentWaterHeight(tube->CurrentWaterHeight() - amount);
    state = TubeMovementState::Giving;
    transferingWater = false;
    finishedTransfering = false;
    receivingTube = &receiving;

    const float maxTilt = static_cast<float>(PourTuning::Current().maxRotationSpeed);
    const float receiverX = receiving.gameObject().position().x;
    // Tilting left pours from the top-left corner and lays the glass out to the right. The side
    // faces where the giver stands, unless the glass would stick out of the screen further so.
    bool left = receiverX < initialX_;
    const auto overflow = [&](bool towards) {
        GameObject* corner = towards ? tubeView->normalTopLeft : tubeView->normalTopRight;
        return corner ? Overflow(*tubeView, *corner, receiverX, towards ? maxTilt : -maxTilt)
                      : Overhang{};
    };
    Overhang out = overflow(left);
    // Changes sides only for a strictly smaller overhang: 0.5 against 0.2 switches, while a tie
    // keeps the side facing the giver.
    if (const Overhang other = overflow(!left); out.Total() > 0 && other.Total() < out.Total()) {
        left = !left;
        out = other;
    }
    if (waterWave) waterWave->IsReversedX = !left;
    const float targetTilt = left ? maxTilt : -maxTilt;
    float tilt = 0;
    const float liftedY = receiving.gameObject().localPosition().y + GivingAdditionalY();
    GameObject* lip = left ? tubeView->normalTopLeft : tubeView->normalTopRight;
    const TubeView* into = receiving.tubeView;
    // Where the glass still sticks out on either side (two big glasses fill the width), the lip
    // pours nearer the middle of the receiver's mouth, no more than a quarter of its width off
    // centre, so the stream still falls well inside.
    float lipX = receiverX;
    if (out.Total() > 0 && into && into->normalTopLeft && into->normalTopRight) {
        const float room =
            std::fabs(into->normalTopRight->position().x - into->normalTopLeft->position().x) / 4;
        // Sticking out on the left moves the lip right, and the reverse. With 0.5 out on the left
        // and a mouth 1.2 wide, room is 0.3 and the lip moves by 0.3.
        lipX += std::clamp(out.left - out.right, -room, room);
    }
    const float rim =
        into && into->normalTopLeft && into->normalTopRight
            ? std::max(into->normalTopLeft->position().y, into->normalTopRight->position().y)
            : receiving.gameObject().position().y;

    while (!Mathf::Approximately(tilt, targetTilt)) {
        const PourTuning tuning = PourTuning::Current();
        tilt = Mathf::MoveTowardsAngle(
            tilt, targetTilt, Time::deltaTime() * static_cast<float>(tuning.rotationSpeed));
        if (glass) glass->SetLocalRotation(tilt);
        const Vector3 p = gameObject().localPosition();
        // Aims the tube so that its lip, not its root, meets lipX. With the lip 0.5 left of the
        // root and lipX at 2, the root heads for 2.5. The turning glass shifts the lip, so this is
        // worked out anew each frame.
        const float targetX = lipX + p.x - lip->position().x;
        // The lip stays above the receiver's rim however far the glass has turned.
        const float targetY =
            std::max(liftedY, rim + LipClearance * TubeView::MaxWorldGlassHeight() + p.y -
                                  lip->position().y);
        const Vector3 next =
            Mathf::MoveTowards(p, Vector3{targetX, targetY, p.z},
                               Time::deltaTime() * static_cast<float>(tuning.moveSpeed));
        gameObject().SetLocalPosition(next);
        // The view's spill test reads last frame's geometry, as it is updated in the late step.
        if (!transferingWater && Mathf::Approximately(next.x, targetX) &&
            tubeView->IsWaterSpilling())
            StartRoutine(TransferWater(amount));
        // The liquid can run out before the full tilt is reached; there is no need to turn
        // further.
        if (finishedTransfering) break;
        co_await NextFrame{};
    }
    // At full tilt the pour starts even if the spill test never passed, or the wait below would
    // not end.
    if (!transferingWater) StartRoutine(TransferWater(amount));
    while (!finishedTransfering) co_await NextFrame{};
    tubeView->RoundLastWaterSegment();
    co_await BecomeIdle();
    if (waterWave) waterWave->SetIsVisible(false);
    receiver.SetWaterCollidersEnabled(false);
    // Released after the flight home, so no tap can start a second pour while this one is still
    // settling.
    SetIsTransfering(false);
    pouring = false;
}

Routine TubeMovement::TransferWater(int amount) {
    // Held locally, because receivingTube is cleared before the last event.
    Tube& receiving = *receivingTube;
    TubeMovement& receiver = *receiving.tubeMovement;
    transferingWater = true;
    if (receiver.waterWave) receiver.waterWave->SetIsVisible(true);
    // Cleared before the event, so a hit reported in answer to it is not wiped out.
    particleHit = false;
    onStartedGivingWater.Invoke();
    // A stream that never arrives would hold the game; after the time-out the pour goes on.
    float waited = 0;
    while (!particleHit && waited < StreamTimeoutSeconds()) {
        co_await NextFrame{};
        waited += Time::deltaTime();
    }
    onStartedTransferringWater.Invoke();
    // Read once, before any liquid leaves, so the whole amount arrives in one colour.
    const int colorId = tubeView->TopWaterColorId();
    // No colour on top cannot happen in a sound level; end the transfer all the same, or the
    // giver would wait for it for ever and every tap with it.
    if (colorId < 0) Orin::Core::OrinLog::LogError("pour: the giving tube shows no colour on top");
    // Starting at the full amount skips the loop and still runs the closing steps.
    float transferred = colorId < 0 ? static_cast<float>(amount) : 0;
    const float total = static_cast<float>(amount);
    while (transferred < total) {
        const float next = Mathf::MoveTowards(transferred, total,
                                              PourTuning::Current().speedWater * Time::deltaTime());
        // The same share leaves one view and enters the other, and the last step is cut to fit: 1
        // unit at 0.4 a frame moves as 0.4, 0.4 and 0.2.
        const float delta = next - transferred;
        transferred = next;
        tubeView->RemoveWater(delta);
        receiving.tubeView->AddWater(colorId, delta);
        WaterHaptic::SetWaterTransferredThisFrame(true);
        co_await NextFrame{};
    }
    // Lets GiveTo stop tilting and go home.
    finishedTransfering = true;
    if (receiver.waterWave) receiver.waterWave->SetIsVisible(false);
    // The receiver can complete here, while the giver is still on its way back.
    receiver.RemoveFromGivingList(*tube);
    receivingTube = nullptr;
    onFinishedGivingWater.Invoke();
}
