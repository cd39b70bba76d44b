// Decides after each settled pour, on a worker thread, whether the live position can still be
// sorted, and when it cannot, how many undos bring back one that can.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "puzzle/PositionAdvisor.h"

class LevelDrawer;
class UndoManager;
class PlayerPrefs;

class DeadEndWatcher : public Component {
public:
    static constexpr const char* EnabledKey = "TellMeWhenStuck";

    LevelDrawer* levelDrawer = nullptr;
    UndoManager* undoManager = nullptr;
    std::size_t stateBudget = PositionAdvisor::HintStateBudget;
    // Off: nothing is decided and no verdict stands (the player's toggle).
    bool watching = true;

    // Raised on the main thread when the verdict for the live position changes.
    Orin::Core::CallbackList<> OnVerdictChanged;

    // The verdict for the position on screen; none while it is being decided or once it moved.
    const std::optional<DeadEndVerdict>& Verdict() const { return verdict; }
    bool DeadEnd() const { return verdict && verdict->deadEnd; }
    // Whether a decision is running on the worker.
    bool Deciding() const { return running.valid(); }

    // The player's "Tell me when I'm stuck" preference (on unless stored off).
    static bool Enabled(const PlayerPrefs* prefs);
    static void SetEnabled(PlayerPrefs* prefs, bool on);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Launch(std::vector<std::vector<SolverTube>> history);

    std::optional<DeadEndVerdict> verdict;
    std::vector<SolverTube> decidedFor;  // the live position the verdict (or the run) is for
    std::future<DeadEndVerdict> running;
    // Shared with the worker, so it stays valid however the two end.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
    std::vector<SolverTube> runningFor;
};
