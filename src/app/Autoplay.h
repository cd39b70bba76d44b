// The autoplay bot: plays levels through the real tap path, choosing each pour with the solver,
// checking the bookkeeping after every settled pour, and moving on to the next level on a win.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"
#include "puzzle/Solver.h"

class GameStateManager;
class HintManager;
class GameStateSwitcher;
class LevelDrawer;
class LevelSpawner;
class Scene;
class Tube;
struct GameplayScene;

class Autoplay : public Component {
public:
    // One won level.
    struct LevelReport {
        std::int32_t level = 0;
        std::int32_t colours = 0;
        std::int32_t pours = 0;
        std::int32_t frames = 0;
        double seconds = 0;         // game time, from the level's first deal to the win
        std::int32_t restarts = 0;  // deals the solver could not sort, restarted
    };

    // Each won level, in order.
    Orin::Core::CallbackList<const LevelReport&> OnLevelWon;
    // Once: after the last level, or when a fault stopped the run (see Fault()).
    Orin::Core::CallbackList<> OnFinished;

    // A scripted press and release at a world position, delivered in the next frame.
    std::function<void(Vector2)> tapWorld;
    LevelDrawer* levelDrawer = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    GameStateManager* gameStateManager = nullptr;
    GameStateSwitcher* gameStateSwitcher = nullptr;
    // With it, every pour is the hint's (asked free of coins and videos), so the hint path runs on
    // every soak; without it the bot plans a whole solution itself.
    HintManager* hintManager = nullptr;
    std::int32_t levelsToPlay = 1;
    // A level that has not ended after this many frames stops the run as a fault.
    std::int32_t maxFramesPerLevel = 60 * 60 * 10;
    SolverOptions solverOptions;

    // Adds a bot object to the gameplay scene, with its own switcher, wired to the pieces built.
    static Autoplay& Install(Scene& scene, const GameplayScene& game,
                             std::function<void(Vector2)> tapWorld, std::int32_t levels);

    // One line for stdout.
    static std::string FormatLine(const LevelReport& report);

    bool Finished() const { return finished; }
    // Empty unless the run stopped on a fault: a broken bookkeeping rule, a stuck level.
    const std::string& Fault() const { return fault; }
    const std::vector<LevelReport>& Reports() const { return reports; }
    std::int32_t Restarts() const { return totalRestarts; }

    // The live tubes as the solver sees them.
    static std::vector<SolverTube> TubesOf(std::span<Tube* const> tubes);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleSpawned();
    bool AtRest() const;
    void Plan();
    void PlanByHint();
    void RestartUnsolvable();
    void Finish(std::string why);
    Vector2 PressPoint(std::size_t tubeIndex) const;

    Orin::Core::Subscription spawned;
    bool finished = false;
    std::string fault;
    std::vector<LevelReport> reports;
    std::int32_t totalRestarts = 0;

    // The level being played.
    LevelReport current;
    bool restartPending = false;
    std::vector<SolverMove> plan;
    std::size_t nextMove = 0;
    std::vector<SolverTube> expected;  // the tubes the planned pours should leave
    std::optional<std::size_t> receiverToTap;
    bool pourInFlight = false;
};
