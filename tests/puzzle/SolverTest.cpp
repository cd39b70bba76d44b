#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/PouringRule.h"
#include "puzzle/SolverPosition.h"
#include "puzzle/TubeModel.h"

namespace {

// Tubes written as one letter per unit, bottom first: {"AAB", ""} is [A 2, B 1] and an empty tube.
std::vector<SolverTube> Tubes(const std::vector<std::string>& units) {
    std::vector<SolverTube> tubes;
    for (const std::string& tube : units) {
        SolverTube& layers = tubes.emplace_back();
        for (const char unit : tube) {
            const std::int32_t color = unit - 'A';
            if (!layers.empty() && layers.back().colorId == color) {
                ++layers.back().height;
            } else {
                layers.push_back({color, 1});
            }
        }
    }
    return tubes;
}

std::vector<TubeModel> Models(const std::vector<SolverTube>& tubes) {
    std::vector<TubeModel> models(tubes.size());
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        TubeData data;
        for (const SolverLayer& layer : tubes[i]) {
            data.waterData->push_back({layer.colorId, static_cast<float>(layer.height)});
        }
        models[i].SetInitialData(data);
    }
    return models;
}

// Plays the moves with the game's own pouring rule; a refused pour is a failure.
::testing::AssertionResult ReplaysToSorted(const std::vector<SolverTube>& tubes,
                                           const std::vector<SolverMove>& moves) {
    std::vector<TubeModel> models = Models(tubes);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto [from, to] = moves[i];
        if (from < 0 || to < 0 || from == to || static_cast<std::size_t>(from) >= models.size() ||
            static_cast<std::size_t>(to) >= models.size()) {
            return ::testing::AssertionFailure() << "move " << i << " names no pair of tubes";
        }
        if (!PouringRule::PourAtRest(models[static_cast<std::size_t>(from)],
                                     models[static_cast<std::size_t>(to)])
                 .accepted) {
            return ::testing::AssertionFailure() << "move " << i << " is refused by the rule";
        }
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i].ColorCount() != 0 && !models[i].IsComplete()) {
            return ::testing::AssertionFailure() << "tube " << i << " is not sorted";
        }
    }
    return ::testing::AssertionSuccess();
}

// Plain breadth-first search over every pour the rule allows, tube order kept and nothing pruned,
// on tubes written as units (see Tubes): the shortest solution length, or nothing if none exists.
std::optional<std::size_t> ShortestByBreadthFirst(const std::vector<std::string>& start) {
    using State = std::vector<std::string>;
    const auto topRun = [](const std::string& tube) {
        std::size_t run = 0;
        while (run < tube.size() && tube[tube.size() - 1 - run] == tube.back()) ++run;
        return run;
    };
    const auto sorted = [](const State& state) {
        return std::all_of(state.begin(), state.end(), [](const std::string& tube) {
            return tube.empty() || tube == std::string(4, tube[0]);
        });
    };
    std::map<State, std::size_t> depth{{start, 0}};
    std::deque<State> queue{start};
    while (!queue.empty()) {
        const State state = queue.front();
        queue.pop_front();
        const std::size_t d = depth[state];
        if (sorted(state)) return d;
        for (std::size_t from = 0; from < state.size(); ++from) {
            for (std::size_t to = 0; to < state.size(); ++to) {
                if (from == to || state[from].empty()) continue;
                const std::string& giver = state[from];
                const std::string& receiver = state[to];
                const PourDecision pour =
                    PouringRule::Decide(static_cast<std::int32_t>(receiver.size()),
                                        receiver.empty() ? -1 : receiver.back() - 'A',
                                        giver.back() - 'A', static_cast<float>(topRun(giver)));
                if (!pour.accepted) continue;
                State next = state;
                const auto amount = static_cast<std::size_t>(pour.amount);
                next[to] += giver.substr(giver.size() - amount);
                next[from].resize(giver.size() - amount);
                if (depth.emplace(next, d + 1).second) queue.push_back(next);
            }
        }
    }
    return std::nullopt;
}

struct KnownPosition {
    const char* name;
    std::vector<std::string> tubes;
    Solvability solvability;
    std::size_t shortest;  // pours, when solvable
};

// Answers worked out by hand. The detour: both full tubes must first give a layer to the empty
// tube, a pour that brings no tube closer to sorted, so one pour more than the lower bound of 6.
const KnownPosition KnownPositions[] = {
    {"AlreadySorted", {"AAAA", "", "BBBB"}, Solvability::Solvable, 0},
    {"EmptyLevel", {"", ""}, Solvability::Solvable, 0},
    {"OnePour", {"BBBB", "AAA", "A"}, Solvability::Solvable, 1},
    {"TwoPours", {"BAA", "AA", "BBB"}, Solvability::Solvable, 2},
    {"DetourThroughEmptyTube", {"ABAB", "BABA", ""}, Solvability::Solvable, 7},
    {"DeadlockWithoutRoom", {"ABAB", "BABA"}, Solvability::Unsolvable, 0},
    {"ColourNotFillingTubes", {"AAB", "ABB", "", ""}, Solvability::Unsolvable, 0},
};

class SolverKnownPositionTest : public ::testing::TestWithParam<KnownPosition> {};

TEST_P(SolverKnownPositionTest, FindsTheKnownAnswerAndItsMovesSortUnderThePouringRule) {
    const KnownPosition& known = GetParam();
    const std::vector<SolverTube> tubes = Tubes(known.tubes);
    const SolverResult result = Solver().Solve(tubes);
    ASSERT_EQ(result.solvability, known.solvability);
    EXPECT_GE(result.states, 1u);
    if (known.solvability == Solvability::Solvable) {
        EXPECT_EQ(result.moves.size(), known.shortest);
        EXPECT_TRUE(ReplaysToSorted(tubes, result.moves));
    } else {
        EXPECT_TRUE(result.moves.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, SolverKnownPositionTest, ::testing::ValuesIn(KnownPositions),
                         [](const ::testing::TestParamInfo<KnownPosition>& entry) {
                             return std::string(entry.param.name);
                         });

TEST(SolverTest, MovesNameTheInputTubesWhateverTheirOrder) {
    std::vector<std::string> units = {"ABAB", "BABA", "", "CCC", "C"};
    std::sort(units.begin(), units.end());
    do {
        const std::vector<SolverTube> tubes = Tubes(units);
        const SolverResult result = Solver().Solve(tubes);
        ASSERT_EQ(result.solvability, Solvability::Solvable);
        EXPECT_EQ(result.moves.size(), 8u);  // the detour above plus C onto CCC
        EXPECT_TRUE(ReplaysToSorted(tubes, result.moves));
    } while (std::next_permutation(units.begin(), units.end()));
}

TEST(SolverTest, BudgetRunningOutAnswersUnknownWithinTheBudget) {
    const SolverResult result =
        Solver(SolverOptions{.stateBudget = 3}).Solve(Tubes({"ABAB", "BABA", ""}));
    EXPECT_EQ(result.solvability, Solvability::Unknown);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_LE(result.states, 3u);
}

// A search done one expansion at a time gives what the whole one gives, for every answer.
TEST(SolverTest, ASearchInSlicesAnswersAsTheWholeSearch) {
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> cases = {
        {{"ABAB", "BABA", "", ""}, 1'000'000},  // solvable
        {{"ABAB", "BABA"}, 1'000'000},          // unsolvable: no room to move
        {{"ABAB", "BABA", ""}, 3},              // the budget runs out
        {{"AAA", "A"}, 1'000'000},              // whole on arrival
        {{"AAAA", "BBB"}, 1'000'000},           // a colour that fills no tube
    };
    for (const auto& [units, budget] : cases) {
        SCOPED_TRACE(units.front());
        const SolverOptions options{.stateBudget = budget};
        const SolverResult whole = Solver(options).Solve(Tubes(units));
        SolverSearch sliced(options, Tubes(units));
        std::optional<SolverResult> answer;
        int slices = 0;
        while (!(answer = sliced.Advance(1))) ++slices;
        EXPECT_EQ(answer->solvability, whole.solvability);
        EXPECT_EQ(answer->moves, whole.moves);
        EXPECT_EQ(answer->states, whole.states);
        EXPECT_EQ(sliced.Advance(1)->solvability, whole.solvability);  // then always
        if (whole.states > 3) {
            EXPECT_GT(slices, 1);
        }
    }
    EXPECT_THROW(SolverSearch({}, {{{-1, 2}}}), std::invalid_argument);
}

TEST(SolverTest, RejectsInputOutsideThePacking) {
    const std::vector<std::vector<SolverTube>> bad = {
        {{{-1, 2}}},                  // no colour
        {{{0, 0}}},                   // empty layer
        {{{0, 5}}},                   // layer above the glass
        {{{0, 3}, {1, 2}}},           // tube above the glass
        std::vector<SolverTube>(17),  // too many tubes
        [] {                          // too many colours
            std::vector<SolverTube> tubes;
            for (std::int32_t c = 0; c < 16; ++c) tubes.push_back({{c, 4}});
            return tubes;
        }(),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(Solver().Solve(bad[i]), std::invalid_argument) << "case " << i;
    }
}

TEST(SolverPositionTest, CanonicalKeyIgnoresTubeOrderOnly) {
    const auto pack = [](const std::vector<SolverPosition::Code>& codes) {
        SolverPosition position(static_cast<int>(codes.size()));
        for (std::size_t i = 0; i < codes.size(); ++i)
            position.SetTubeCode(static_cast<int>(i), codes[i]);
        return position;
    };
    const SolverPosition::Code ab = SolverPosition::Push(SolverPosition::Push(0, 1, 1), 2, 2);
    const SolverPosition::Code ba = SolverPosition::Push(SolverPosition::Push(0, 2, 2), 1, 1);
    const SolverPosition::Code c = SolverPosition::Push(0, 3, 3);
    const SolverPosition::Key key = pack({ab, 0, c, ba}).CanonicalKey();
    EXPECT_EQ(pack({0, ba, ab, c}).CanonicalKey(), key);
    EXPECT_EQ(pack({c, ba, 0, ab}).CanonicalKey(), key);
    // Same layers in another tube, or one unit different: other positions.
    EXPECT_NE(pack({ab, 0, c, ab}).CanonicalKey(), key);
    EXPECT_NE(pack({ab, 0, SolverPosition::Push(0, 3, 2), ba}).CanonicalKey(), key);
    EXPECT_NE(pack({ab, c, ba, 0}).CanonicalKey(), pack({ab, c, ba}).CanonicalKey());
}

class SolverGeneratedLevelTest : public ::testing::TestWithParam<std::int32_t> {};

// Every dealt level is decided, and a solution sorts the level under the game's own rule.
TEST_P(SolverGeneratedLevelTest, DecidesEveryLevelAndSolutionsReplayToSorted) {
    const std::int32_t colorCount = GetParam();
    const std::uint64_t firstSeed = 1000 * static_cast<std::uint64_t>(colorCount);
    const Solver solver;
    for (int i = 0; i < 200; ++i) {
        LevelEntry level;
        FairDeal::Deal(level, colorCount, {}, firstSeed + static_cast<std::uint64_t>(i));
        const SolverResult result = solver.Solve(level);
        ASSERT_NE(result.solvability, Solvability::Unknown) << "level " << i;
        if (result.solvability == Solvability::Solvable) {
            ASSERT_TRUE(ReplaysToSorted(Solver::TubesOf(level), result.moves)) << "level " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColorCounts, SolverGeneratedLevelTest, ::testing::Range(1, 13));

// Against a search that keeps tube order and prunes nothing, on random small positions (many of
// them deadlocked): the same verdict and the same shortest length.
TEST(SolverTest, SmallPositionsMatchAnUnprunedBreadthFirstSearch) {
    std::mt19937 random(5);
    int unsolvable = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const int colors = 2 + trial % 2;
        // Some two-colour positions hold a colour twice over, which sorts into two full tubes.
        const bool doubled = colors == 2 && trial % 4 == 2;
        const int tubeCount = colors + 1 + trial % 3 / 2 + (doubled ? 1 : 0);
        std::string units = doubled ? "AAAA" : "";
        for (int c = 0; c < colors; ++c) units += std::string(4, char('A' + c));
        std::shuffle(units.begin(), units.end(), random);
        std::vector<std::string> position(static_cast<std::size_t>(tubeCount));
        for (const char unit : units) {
            std::size_t tube = 0;
            do {
                tube = random() % position.size();
            } while (position[tube].size() == 4);
            position[tube] += unit;
        }
        const std::optional<std::size_t> shortest = ShortestByBreadthFirst(position);
        const SolverResult result = Solver().Solve(Tubes(position));
        ASSERT_EQ(result.solvability, shortest ? Solvability::Solvable : Solvability::Unsolvable)
            << "trial " << trial;
        if (shortest) {
            EXPECT_EQ(result.moves.size(), *shortest) << "trial " << trial;
        } else {
            ++unsolvable;
        }
    }
    EXPECT_GT(unsolvable, 0);  // the deadlock side was exercised
}

}  // namespace
