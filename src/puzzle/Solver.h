// Decides whether a level's tubes can be sorted and finds a short sequence of pours that does it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/SolverPosition.h"

class LevelEntry;

struct SolverLayer {
    std::int32_t colorId = -1;
    std::int32_t height = 0;  // whole units
    bool operator==(const SolverLayer&) const = default;
};

// Layers bottom first; a tube holds at most four units.
using SolverTube = std::vector<SolverLayer>;

struct SolverMove {
    std::int32_t from = 0;  // tube indexes of the solver's input
    std::int32_t to = 0;
    bool operator==(const SolverMove&) const = default;
};

enum class Solvability { Unsolvable, Solvable, Unknown };

struct SolverResult {
    Solvability solvability = Solvability::Unknown;
    std::vector<SolverMove> moves;  // empty unless solvable
    std::size_t states = 0;         // distinct positions reached (tube order ignored)
};

struct SolverOptions {
    // Positions the search may store before it answers Unknown.
    std::size_t stateBudget = 1'000'000;
    // Weight of the lower bound against pours made (A* at 1): more is faster, less is shorter.
    double heuristicWeight = 1.0;
};

// A* over positions with tube order ignored, guided by a lower bound that never overestimates,
// so at weight 1 the pours found are a shortest sequence. Pruning only drops moves that lead to
// positions reachable otherwise, so an exhausted search proves that no sorting exists.
class Solver {
public:
    Solver() = default;
    explicit Solver(SolverOptions options);

    // Throws std::invalid_argument for more tubes or colours than the packing holds, a layer
    // that is not 1 to 4 whole units of a colour id of at least 0, or a tube above four units.
    SolverResult Solve(const std::vector<SolverTube>& tubes) const;
    SolverResult Solve(const LevelEntry& level) const;

    // A level's tubes as the solver sees them (heights truncated to whole units).
    static std::vector<SolverTube> TubesOf(const LevelEntry& level);
    // The packed position the search starts from; throws as Solve does.
    static SolverPosition PositionOf(const std::vector<SolverTube>& tubes);

    const SolverOptions& Options() const { return options; }

private:
    SolverOptions options;
};

// One search done a share at a time, for a caller that cannot wait for all of it at once (a
// page without threads gives it a slice of each frame). The same search as Solver::Solve.
class SolverSearch {
public:
    // A slice's positions: small enough that a slice of a fourteen-tube search stays well under
    // a millisecond on a phone.
    static constexpr std::size_t SliceExpansions = 32;

    // Throws as Solver::Solve does.
    SolverSearch(SolverOptions options, const std::vector<SolverTube>& tubes);
    ~SolverSearch();
    SolverSearch(SolverSearch&&) noexcept;
    SolverSearch& operator=(SolverSearch&&) noexcept;

    // Expands up to `expansions` more positions; the result once there is one (then always).
    std::optional<SolverResult> Advance(std::size_t expansions);

private:
    class State;
    std::unique_ptr<State> state;
    std::optional<SolverResult> answer;
};
