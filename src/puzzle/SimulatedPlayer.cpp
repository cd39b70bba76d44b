#include "puzzle/SimulatedPlayer.h"

#include <array>

#include "puzzle/SolverPosition.h"

namespace {

// splitmix64: small, portable, and apart from the game's own streams.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform over [0, n), n > 0, by rejection.
    std::size_t Below(std::size_t n) {
        const std::uint64_t span = n;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t draw = Next();
        while (draw >= limit) draw = Next();
        return static_cast<std::size_t>(draw % span);
    }

private:
    std::uint64_t state;
};

struct Pour {
    int from = 0;
    int to = 0;
};

bool HasPour(const SolverPosition& position) {
    const int count = position.TubeCount();
    for (int from = 0; from < count; ++from)
        for (int to = 0; to < count; ++to)
            if (from != to && position.PourAmount(from, to) > 0) return true;
    return false;
}

bool PlayOnce(SolverPosition position, Draws& draws, int maxPours) {
    const int count = position.TubeCount();
    Pour last{-1, -1};
    std::array<Pour, SolverPosition::MaxTubes * SolverPosition::MaxTubes> safe{};
    std::array<Pour, SolverPosition::MaxTubes * SolverPosition::MaxTubes> any{};
    for (int pours = 0; pours < maxPours; ++pours) {
        if (position.IsSorted()) return true;
        std::size_t safeCount = 0;
        std::size_t anyCount = 0;
        for (int from = 0; from < count; ++from) {
            const SolverPosition::Code giver = position.TubeCode(from);
            for (int to = 0; to < count; ++to) {
                if (from == to) continue;
                const int amount = position.PourAmount(from, to);
                if (amount == 0) continue;
                // Moving a one-colour tube into an empty one, or pouring straight back, changes
                // nothing a player would call a move.
                if (position.TubeCode(to) == 0 && SolverPosition::LayerCount(giver) == 1) continue;
                if (from == last.to && to == last.from) continue;
                any[anyCount++] = {from, to};
                // The one step of lookahead.
                SolverPosition next = position;
                next.Pour(from, to, amount);
                if (next.IsSorted()) return true;
                if (HasPour(next)) safe[safeCount++] = {from, to};
            }
        }
        if (anyCount == 0) return false;
        const Pour pick = safeCount > 0 ? safe[draws.Below(safeCount)] : any[draws.Below(anyCount)];
        position.Pour(pick.from, pick.to, position.PourAmount(pick.from, pick.to));
        last = pick;
    }
    return position.IsSorted();
}

}  // namespace

double SimulatedPlayer::WinRate(const std::vector<SolverTube>& tubes, std::uint64_t seed,
                                const SimulatedPlayerOptions& options) {
    const SolverPosition start = Solver::PositionOf(tubes);
    int colors = 0;
    for (const int tubesOfColor : start.SortedTubes()) colors += tubesOfColor;
    const int maxPours = options.poursPerColor * (colors > 0 ? colors : 1);
    Draws draws(seed);
    int won = 0;
    for (std::int32_t game = 0; game < options.tries; ++game)
        if (PlayOnce(start, draws, maxPours)) ++won;
    return options.tries > 0 ? static_cast<double>(won) / options.tries : 0.0;
}
