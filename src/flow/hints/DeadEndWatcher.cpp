#include "flow/hints/DeadEndWatcher.h"

#include <chrono>
#include <memory>

#include "engine/PlayerPrefs.h"
#include "flow/UndoManager.h"
#include "flow/hints/LiveTubes.h"
#include "framework/WorkerThreads.h"
#include "playfield/layout/LevelDrawer.h"

bool DeadEndWatcher::Enabled(const PlayerPrefs* prefs) {
    return !prefs || prefs->GetInt(EnabledKey, 1) == 1;
}

void DeadEndWatcher::SetEnabled(PlayerPrefs* prefs, bool on) {
    if (!prefs) return;
    prefs->SetInt(EnabledKey, on ? 1 : 0);
    prefs->Save();
}

void DeadEndWatcher::Launch(std::vector<std::vector<SolverTube>> history) {
    runningFor = history.back();
    const std::size_t budget = stateBudget;
    // The worker owns its copy of the positions; the game's objects never cross threads.
    auto examination =
        std::make_shared<PositionAdvisor::Examination>(std::move(history), budget, stopping.get());
    running = Orin::Core::WorkerThreads::StartSteps<DeadEndVerdict>(
        [examination, stop = stopping] {  // stop: the flag it reads lives on
            return examination->Advance(SolverSearch::SliceExpansions);
        });
}

void DeadEndWatcher::Update() {
    if (!levelDrawer) return;
    if (running.valid() && running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        DeadEndVerdict done = running.get();
        // Kept only when the player has not moved on meanwhile; otherwise decided afresh.
        if (LiveTubes::Of(levelDrawer->ActiveTubes()) == runningFor) {
            verdict = done;
            OnVerdictChanged.Invoke();
        } else {
            decidedFor.clear();
        }
    }
    if (!watching) {
        decidedFor.clear();
        if (verdict) {
            verdict.reset();
            OnVerdictChanged.Invoke();
        }
        return;
    }
    const auto tubes = levelDrawer->ActiveTubes();
    if (tubes.empty() || !LiveTubes::AtRest(tubes)) return;
    std::vector<SolverTube> live = LiveTubes::Of(tubes);
    if (live == decidedFor || running.valid()) return;
    if (verdict) {
        verdict.reset();
        OnVerdictChanged.Invoke();
    }
    decidedFor = live;
    static const std::vector<UndoStep> noSteps;
    auto history = LiveTubes::History(tubes, undoManager ? undoManager->UndoSteps() : noSteps);
    if (!history) history = std::vector<std::vector<SolverTube>>{live};
    Launch(std::move(*history));
}

void DeadEndWatcher::OnDestroy() {
    // The worker holds only its own copies; waiting here keeps it from outliving the game, and
    // the stop keeps a long walk back along the undos from holding up the quit.
    stopping->store(true);
    Orin::Core::WorkerThreads::Finish(running);
}
