// Answers the two questions a stuck player has: which pour to make next, and, when the position
// cannot be sorted any more, how many undos bring back one that can.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/Solver.h"

struct HintAdvice {
    Solvability solvability = Solvability::Unknown;
    std::optional<SolverMove> move;  // the first pour of a shortest solution
    std::size_t solutionLength = 0;  // pours in that solution; 0 when none was found
    std::size_t states = 0;
};

struct DeadEndVerdict {
    // False when the live position is solvable or the solver could not decide it.
    bool deadEnd = false;
    // Undos to the nearest earlier position proven solvable; none when no undo reaches one
    // (restart is the way out).
    std::optional<std::int32_t> undosToSolvable;
};

class PositionAdvisor {
public:
    // The solver's budget for a hint: small enough that its worst case stays well inside the
    // time a player waits for it (see bench/puzzle_hint).
    static constexpr std::size_t HintStateBudget = 150'000;

    static HintAdvice NextPour(const std::vector<SolverTube>& tubes,
                               std::size_t stateBudget = HintStateBudget);

    // history: positions bottom first, the level's deal first and the live one last, each one
    // pour apart. Never throws on a position the solver refuses: that counts as undecided.
    // A raised stop ends the walk back between two positions (the verdict then counts no undo).
    static DeadEndVerdict Examine(const std::vector<std::vector<SolverTube>>& history,
                                  std::size_t stateBudget = HintStateBudget,
                                  const std::atomic<bool>* stop = nullptr);

    // Examine done a share at a time (see SolverSearch).
    class Examination {
    public:
        Examination(std::vector<std::vector<SolverTube>> history,
                    std::size_t stateBudget = HintStateBudget,
                    const std::atomic<bool>* stop = nullptr);
        // Expands up to `expansions` more positions; the verdict once there is one.
        std::optional<DeadEndVerdict> Advance(std::size_t expansions);

    private:
        // Starts deciding the position `back` pours before the live one.
        void Begin(std::size_t back);
        // The decision on the current position, once made; Unknown for one the solver refuses.
        std::optional<Solvability> Step(std::size_t expansions);

        std::vector<std::vector<SolverTube>> history;
        std::size_t budget;
        const std::atomic<bool>* stop;
        std::size_t back = 0;
        std::optional<SolverSearch> search;
        DeadEndVerdict verdict;
        bool done = false;
    };

    // A pour by the game's rule (as much as fits; nothing when refused); the units moved.
    static std::int32_t ApplyPour(std::vector<SolverTube>& tubes, SolverMove move);
    // Takes back a pour of `amount` units of the receiver's top colour.
    static void UndoPour(std::vector<SolverTube>& tubes, SolverMove move, std::int32_t amount);
};
