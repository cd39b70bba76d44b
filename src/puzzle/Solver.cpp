// A* search for a shortest pour sequence that sorts every tube.
#include "puzzle/Solver.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "puzzle/LevelEntry.h"
#include "puzzle/SolverPosition.h"

namespace {

struct Node {
    SolverPosition position;
    std::int32_t parent = -1;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint16_t pours = 0;
    bool expanded = false;
};

struct OpenEntry {
    double priority;
    int bound;
    std::int32_t node;
    std::uint16_t pours;  // an entry whose node has since been reached shorter is stale
    // std::priority_queue pops the largest: the best entry must compare greatest.
    bool operator<(const OpenEntry& other) const {
        if (priority != other.priority) return priority > other.priority;
        return bound > other.bound;
    }
};

SolverPosition Pack(const std::vector<SolverTube>& tubes) {
    if (tubes.size() > static_cast<std::size_t>(SolverPosition::MaxTubes)) {
        throw std::invalid_argument("too many tubes: " + std::to_string(tubes.size()));
    }
    std::map<std::int32_t, int> compact;  // colour id -> 1..15
    SolverPosition position(static_cast<int>(tubes.size()));
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        SolverPosition::Code code = 0;
        int height = 0;
        for (const SolverLayer& layer : tubes[t]) {
            if (layer.colorId < 0 || layer.height < 1 || layer.height > SolverPosition::Capacity) {
                throw std::invalid_argument("bad layer in tube " + std::to_string(t));
            }
            height += layer.height;
            if (height > SolverPosition::Capacity) {
                throw std::invalid_argument("tube " + std::to_string(t) + " holds above 4 units");
            }
            auto [it, added] =
                compact.try_emplace(layer.colorId, static_cast<int>(compact.size()) + 1);
            if (it->second > SolverPosition::MaxColors) {
                throw std::invalid_argument("too many colours");
            }
            code = SolverPosition::Push(code, it->second, layer.height);
        }
        position.SetTubeCode(static_cast<int>(t), code);
    }
    return position;
}

// A colour whose units do not fill whole tubes can never be sorted.
bool UnitsFillWholeTubes(const std::vector<SolverTube>& tubes) {
    std::map<std::int32_t, int> units;
    for (const SolverTube& tube : tubes) {
        for (const SolverLayer& layer : tube) units[layer.colorId] += layer.height;
    }
    return std::all_of(units.begin(), units.end(), [](const auto& entry) {
        return entry.second % SolverPosition::Capacity == 0;
    });
}

class Search {
public:
    Search(const SolverOptions& searchOptions, const SolverPosition& start)
        : options(searchOptions), sortedTubes(start.SortedTubes()) {
        Add(start, -1, 0, 0, 0);
    }

    // Expands up to `expansions` positions; the result once the search has one.
    std::optional<SolverResult> Advance(std::size_t expansions) {
        SolverResult result;
        result.solvability = Solvability::Unsolvable;
        for (std::size_t done = 0; !open.empty();) {
            const OpenEntry entry = open.top();
            Node& node = nodes[static_cast<std::size_t>(entry.node)];
            if (node.expanded || node.pours != entry.pours) {
                open.pop();
                continue;
            }
            if (node.position.IsSorted()) {
                result.solvability = Solvability::Solvable;
                result.moves = PathTo(entry.node);
                break;
            }
            if (done++ == expansions) return std::nullopt;
            open.pop();
            node.expanded = true;
            if (!Expand(entry.node)) {
                result.solvability = Solvability::Unknown;
                break;
            }
        }
        result.states = known.size();
        return result;
    }

private:
    // False when the state budget ran out.
    bool Expand(std::int32_t index) {
        const Node node = nodes[static_cast<std::size_t>(index)];
        const SolverPosition& position = node.position;
        const int count = position.TubeCount();
        int firstEmpty = -1;
        for (int t = 0; t < count && firstEmpty < 0; ++t) {
            if (position.TubeCode(t) == 0) firstEmpty = t;
        }
        for (int from = 0; from < count; ++from) {
            const SolverPosition::Code giver = position.TubeCode(from);
            if (giver == 0) continue;
            const bool singleColor = SolverPosition::LayerCount(giver) == 1;
            for (int to = 0; to < count; ++to) {
                if (to == from) continue;
                const SolverPosition::Code receiver = position.TubeCode(to);
                // Empty tubes are interchangeable, and a one-colour tube poured into one only
                // changes places.
                if (receiver == 0 && (to != firstEmpty || singleColor)) continue;
                // Pouring straight back either restores the parent or reaches what the parent
                // reaches in one pour.
                if (node.parent >= 0 && from == node.to && to == node.from) continue;
                const int amount = position.PourAmount(from, to);
                if (amount == 0) continue;
                SolverPosition next = position;
                next.Pour(from, to, amount);
                if (!Add(next, index, from, to, node.pours + 1)) return false;
            }
        }
        return true;
    }

    // False when the state budget ran out. A known position is kept unless this path is
    // shorter: then it takes this path (and this tube order) before it is expanded, or becomes a
    // new node after, so the moves already recorded from it stay valid.
    bool Add(const SolverPosition& position, std::int32_t parent, int from, int to, int pours) {
        const auto [it, added] = known.try_emplace(position.CanonicalKey(), -1);
        if (!added) {
            Node& node = nodes[static_cast<std::size_t>(it->second)];
            if (pours >= node.pours) return true;
            if (!node.expanded) {
                node = {position, parent, static_cast<std::uint8_t>(from),
                        static_cast<std::uint8_t>(to), static_cast<std::uint16_t>(pours)};
                Push(it->second);
                return true;
            }
        }
        if (nodes.size() >= options.stateBudget) {
            if (added) known.erase(it);
            return false;
        }
        it->second = static_cast<std::int32_t>(nodes.size());
        nodes.push_back({position, parent, static_cast<std::uint8_t>(from),
                         static_cast<std::uint8_t>(to), static_cast<std::uint16_t>(pours)});
        Push(it->second);
        return true;
    }

    void Push(std::int32_t index) {
        const Node& node = nodes[static_cast<std::size_t>(index)];
        const int bound = node.position.LowerBound(sortedTubes);
        open.push({node.pours + options.heuristicWeight * bound, bound, index, node.pours});
    }

    std::vector<SolverMove> PathTo(std::int32_t index) const {
        std::vector<SolverMove> moves;
        for (; nodes[static_cast<std::size_t>(index)].parent >= 0;
             index = nodes[static_cast<std::size_t>(index)].parent) {
            const Node& node = nodes[static_cast<std::size_t>(index)];
            moves.push_back({node.from, node.to});
        }
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    const SolverOptions& options;
    std::vector<Node> nodes;
    std::unordered_map<SolverPosition::Key, std::int32_t, SolverPositionKeyHash> known;
    std::priority_queue<OpenEntry> open;
    SolverPosition::TubesPerColor sortedTubes;
};

}  // namespace

Solver::Solver(SolverOptions solverOptions) : options(solverOptions) {}

SolverResult Solver::Solve(const std::vector<SolverTube>& tubes) const {
    return *SolverSearch(options, tubes).Advance(std::numeric_limits<std::size_t>::max());
}

class SolverSearch::State {
public:
    State(const SolverOptions& options, const SolverPosition& start)
        : searchOptions(options), search(searchOptions, start) {}
    SolverOptions searchOptions;  // the search keeps a reference to it
    Search search;
};

SolverSearch::SolverSearch(SolverOptions options, const std::vector<SolverTube>& tubes) {
    const SolverPosition start = Pack(tubes);
    if (!UnitsFillWholeTubes(tubes)) {
        answer = SolverResult{Solvability::Unsolvable, {}, 1};
        return;
    }
    state = std::make_unique<State>(options, start);
}

SolverSearch::~SolverSearch() = default;
SolverSearch::SolverSearch(SolverSearch&&) noexcept = default;
SolverSearch& SolverSearch::operator=(SolverSearch&&) noexcept = default;

std::optional<SolverResult> SolverSearch::Advance(std::size_t expansions) {
    if (!answer) {
        answer = state->search.Advance(expansions);
        if (answer) state.reset();  // its positions are no longer needed
    }
    return answer;
}

SolverPosition Solver::PositionOf(const std::vector<SolverTube>& tubes) {
    return Pack(tubes);
}

SolverResult Solver::Solve(const LevelEntry& level) const {
    return Solve(TubesOf(level));
}

std::vector<SolverTube> Solver::TubesOf(const LevelEntry& level) {
    std::vector<SolverTube> tubes;
    tubes.reserve(level.tubes.size());
    for (const TubeData& tube : level.tubes) {
        SolverTube& layers = tubes.emplace_back();
        if (!tube.waterData) continue;
        for (const WaterData& water : *tube.waterData) {
            layers.push_back({water.colorId, static_cast<std::int32_t>(water.height)});
        }
    }
    return tubes;
}
