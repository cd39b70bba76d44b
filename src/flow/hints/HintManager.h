// The hint: the next pour of a shortest solution from the live position, paid with coins or,
// when they are short, a rewarded video. Shown until the position changes or another tube is
// lifted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "framework/CallbackList.h"
#include "puzzle/Solver.h"

class LevelDrawer;
class LevelSpawner;
class PlayerDataObject;

class HintManager : public Component {
public:
    enum class Outcome {
        Shown,       // paid (or free for the bot) and on screen
        NoHint,      // undecided or unsolvable: "No hint here", nothing paid
        VideoAsked,  // coins short: the hint shows when the video rewards
        Busy,        // a pour is in flight or the game is not in play; nothing happened
    };

    static constexpr double DefaultHintCost = 50;

    LevelDrawer* levelDrawer = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    PlayerDataObject* playerDataObject = nullptr;
    double hintCost = DefaultHintCost;  // data/hints.json
    std::size_t stateBudget = 0;        // 0: the advisor's hint budget

    // Raised when a hint appears or goes, and when "No hint here" shows.
    Orin::Core::CallbackList<> OnHintChanged;

    // free: the bot's path, the same solver and display, no coins, no video and no analytics
    // event. A budget of 0
    // is stateBudget's.
    Outcome RequestHint(bool free = false, std::size_t budget = 0);
    const std::optional<SolverMove>& ShownHint() const { return shown; }
    bool NoHintShown() const { return noHint; }
    // Pours the hint's solution needed when it was found.
    std::size_t SolutionLength() const { return solutionLength; }
    void Clear();

    // What "hintCost" in data/hints.json must hold: a whole number of coins.
    static DataRule CostRule();
    // The file's "hintCost"; throws DataFileError naming the file when it breaks the rule.
    static double ReadHintCost(const std::filesystem::path& file);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // paidWith: "coins" or "video", reported; null for the bot's free hints.
    void Show(const std::vector<SolverTube>& at, SolverMove move, std::size_t length,
              const char* paidWith);
    std::int32_t Level() const;

    std::optional<SolverMove> shown;
    bool noHint = false;
    std::size_t solutionLength = 0;
    std::vector<SolverTube> shownFor;  // the position the hint (or its absence) was found for
    // A video in progress: the hint it pays for, with the position it was found for.
    std::optional<SolverMove> awaitingVideo;
    std::vector<SolverTube> awaitingFor;
    std::size_t awaitingLength = 0;
    Orin::Core::Subscription spawned;
};
