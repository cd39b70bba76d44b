#include "flow/hints/HintManager.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "flow/LevelSpawner.h"
#include "flow/hints/LiveTubes.h"
#include "persistence/PlayerDataObject.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/PositionAdvisor.h"

void HintManager::Start() {
    if (!levelDrawer) throw std::logic_error("HintManager needs the level drawer");
    if (levelSpawner)
        spawned = levelSpawner->OnSpawnedLevelEntry.Subscribe([this] {
            awaitingVideo.reset();
            Clear();
        });
}

void HintManager::OnDestroy() {
    spawned.Reset();
}

std::int32_t HintManager::Level() const {
    if (levelSpawner && levelSpawner->CurrentLevelEntry())
        return levelSpawner->CurrentLevelEntry()->levelId;
    return 0;
}

HintManager::Outcome HintManager::RequestHint(bool free, std::size_t budget) {
    const auto tubes = levelDrawer->ActiveTubes();
    if (tubes.empty() || !LiveTubes::AtRest(tubes)) return Outcome::Busy;
    const std::vector<SolverTube> live = LiveTubes::Of(tubes);
    // The same hint again is not charged again.
    if (shown && live == shownFor) {
        OnHintChanged.Invoke();
        return Outcome::Shown;
    }
    if (!budget) budget = stateBudget ? stateBudget : PositionAdvisor::HintStateBudget;
    const HintAdvice advice = PositionAdvisor::NextPour(live, budget);
    if (!advice.move) {
        shown.reset();
        noHint = advice.solvability != Solvability::Solvable;
        shownFor = live;
        OnHintChanged.Invoke();
        return noHint ? Outcome::NoHint : Outcome::Busy;  // already sorted: nothing to hint
    }
    if (free) {
        Show(live, *advice.move, advice.solutionLength, nullptr);
        return Outcome::Shown;
    }
    if (playerDataObject && playerDataObject->Data().SpendCoins(hintCost)) {
        Show(live, *advice.move, advice.solutionLength, "coins");
        return Outcome::Shown;
    }
    // Coins short: the ad policy decides; offline or with no video nothing happens.
    awaitingVideo = advice.move;
    awaitingFor = live;
    awaitingLength = advice.solutionLength;
    EventFacebook* services = EventFacebook::instance();
    if (services && services->adsManager)
        services->adsManager->ShowVideo([this] {
            if (!awaitingVideo) return;
            const SolverMove move = *awaitingVideo;
            awaitingVideo.reset();
            // A reward for a position the player has since left would point at the wrong tubes.
            if (LiveTubes::Of(levelDrawer->ActiveTubes()) == awaitingFor)
                Show(awaitingFor, move, awaitingLength, "video");
        });
    return Outcome::VideoAsked;
}

void HintManager::Show(const std::vector<SolverTube>& at, SolverMove move, std::size_t length,
                       const char* paidWith) {
    shown = move;
    noHint = false;
    solutionLength = length;
    shownFor = at;
    // The bot's pours are no player's hints: reporting each would flood the analytics.
    if (paidWith) FirebaseLogEvent::LogEventHintUsed(Level(), paidWith);
    OnHintChanged.Invoke();
}

void HintManager::Clear() {
    const bool had = shown || noHint;
    shown.reset();
    noHint = false;
    shownFor.clear();
    if (had) OnHintChanged.Invoke();
}

void HintManager::Update() {
    if (!shown && !noHint) return;
    const auto tubes = levelDrawer->ActiveTubes();
    // A pour that has begun takes the hint away at once, as does lifting a tube other than the
    // giver (tapping elsewhere); an undo moves the position.
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const TubeMovementState state = tubes[i]->tubeMovement->State();
        const bool giver = shown && static_cast<std::int32_t>(i) == shown->from;
        if (state == TubeMovementState::Giving ||
            (!giver && state == TubeMovementState::BecomingActive)) {
            Clear();
            return;
        }
    }
    if (LiveTubes::AtRest(tubes) && LiveTubes::Of(tubes) != shownFor) Clear();
}

DataRule HintManager::CostRule() {
    return DataRule::Integer(0, 1'000'000);
}

double HintManager::ReadHintCost(const std::filesystem::path& file) {
    // The file's "screen" is the hint control's look, which the play screen reads and checks.
    static const DataSchema schema{{"hintCost", CostRule()},
                                   {"screen", DataRule::CheckedByReader().Optional()}};
    return schema.ReadFile(file).at("hintCost").get<double>();
}
