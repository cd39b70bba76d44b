// Fair deals, the hint's pour and the dead-end verdict, on the solver's own terms.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/FairDeal.h"
#include "puzzle/PositionAdvisor.h"
#include "puzzle/Random.h"

namespace {

using Tubes = std::vector<SolverTube>;

// Seed 162's first 12-colour deal is one the solver proves unsolvable.
constexpr std::uint64_t SeedWithUnsolvableFirstDeal = 162;

Tubes TubesOfDeal(const LevelEntry& level) {
    return Solver::TubesOf(level);
}

// FNV-1a over what a player sees of a deal: every tube's layers, its cap, the additional tubes.
std::uint64_t DealHash(const LevelEntry& level) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const TubeData& tube : level.tubes) {
        mix(tube.MaxInitialHeight());
        for (const WaterData& layer : *tube.waterData) {
            mix(layer.colorId);
            mix(static_cast<std::int64_t>(layer.height));
        }
        mix(-1);
    }
    for (const std::int32_t index : level.additionalTubeIndexes) mix(index);
    return hash;
}

// A deal is a function of its mode, seed and colour count alone, on every platform: pinned by
// hash, dealt twice with the run's streams stirred in between.
TEST(FairDealTest, ADealIsPinnedByItsModeSeedAndColourCount) {
    struct Case {
        bool solvableOnly;
        std::uint64_t seed;
        std::int32_t colours;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {false, 1, 2, 17700679810329834725ull},    {false, 20240601, 5, 15813194813323686065ull},
        {false, 162, 12, 14729779193606676741ull}, {true, 162, 12, 10929355197629934570ull},
        {true, 7, 8, 8605551456490314116ull},      {true, 99, 12, 15218288549864832620ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.solvableOnly ? "fair" : "plain") << ", seed "
                                        << c.seed << ", " << c.colours << " colours");
        FairDealOptions options;
        options.solvableOnly = c.solvableOnly;
        LevelEntry first, again;
        FairDeal::Deal(first, c.colours, options, c.seed);
        Random::NextDealSeed();
        Random::Range(0, 100);
        FairDeal::Deal(again, c.colours, options, c.seed);
        EXPECT_EQ(DealHash(first), c.hash);
        EXPECT_EQ(DealHash(again), DealHash(first));
    }
}

TEST(FairDealTest, AProvenUnsolvableDealIsDealtAgainFromTheSameSequence) {
    RandomStream stream(SeedWithUnsolvableFirstDeal);
    LevelEntry first, second;
    FairDeal::DealOnce(first, 12, stream);
    FairDeal::DealOnce(second, 12, stream);
    ASSERT_EQ(Solver().Solve(first).solvability, Solvability::Unsolvable);

    LevelEntry fair;
    FairDealOptions options;
    options.solvableOnly = true;
    const FairDealReport report = FairDeal::Deal(fair, 12, options, SeedWithUnsolvableFirstDeal);
    EXPECT_EQ(report.redeals, 1);
    EXPECT_EQ(report.solvability, Solvability::Solvable);
    EXPECT_EQ(TubesOfDeal(fair), TubesOfDeal(second)) << "the next draw, by the same generator";

    // Off: the unsolvable deal is what the player gets, untouched.
    LevelEntry plain;
    const FairDealReport off = FairDeal::Deal(plain, 12, {}, SeedWithUnsolvableFirstDeal);
    EXPECT_EQ(off.redeals, 0);
    EXPECT_EQ(off.solvability, Solvability::Unknown);
    EXPECT_EQ(TubesOfDeal(plain), TubesOfDeal(first));
}

TEST(FairDealTest, AnUndecidedDealIsKeptAndTheRedealsAreBounded) {
    FairDealOptions options;
    options.solvableOnly = true;
    options.stateBudget = 1;  // nothing gets decided
    LevelEntry level;
    const FairDealReport undecided =
        FairDeal::Deal(level, 12, options, SeedWithUnsolvableFirstDeal);
    EXPECT_EQ(undecided.redeals, 0);
    EXPECT_EQ(undecided.solvability, Solvability::Unknown);

    options.stateBudget = 200'000;
    options.maxRedeals = 0;
    const FairDealReport bounded = FairDeal::Deal(level, 12, options, SeedWithUnsolvableFirstDeal);
    EXPECT_EQ(bounded.redeals, 0);
    EXPECT_EQ(bounded.solvability, Solvability::Unsolvable);
}

TEST(PositionAdvisorTest, TheHintIsTheFirstPourOfAShortestSolution) {
    for (const std::uint64_t seed : {3u, 17u, 29u}) {
        for (const int colours : {4, 8, 12}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << colours << " colours");
            LevelEntry level;
            FairDeal::Deal(level, colours, {}, seed);
            Tubes tubes = Solver::TubesOf(level);
            const SolverResult shortest = Solver().Solve(tubes);
            if (shortest.solvability != Solvability::Solvable) continue;
            const HintAdvice hint = PositionAdvisor::NextPour(tubes, 1'000'000);
            ASSERT_TRUE(hint.move);
            EXPECT_EQ(hint.solutionLength, shortest.moves.size());
            EXPECT_GT(PositionAdvisor::ApplyPour(tubes, *hint.move), 0);
            const SolverResult after = Solver().Solve(tubes);
            ASSERT_EQ(after.solvability, Solvability::Solvable);
            EXPECT_EQ(after.moves.size() + 1, shortest.moves.size());
        }
    }
}

TEST(PositionAdvisorTest, NoHintWhereTheSolverCannotHelp) {
    // Two full mixed tubes and no room: not a single pour.
    const Tubes stuck{{{3, 2}, {5, 2}}, {{5, 2}, {3, 2}}};
    EXPECT_FALSE(PositionAdvisor::NextPour(stuck).move);
    EXPECT_EQ(PositionAdvisor::NextPour(stuck).solvability, Solvability::Unsolvable);
    LevelEntry level;
    FairDeal::Deal(level, 12, {}, 5);
    const HintAdvice undecided = PositionAdvisor::NextPour(Solver::TubesOf(level), 1);
    EXPECT_FALSE(undecided.move);
    EXPECT_EQ(undecided.solvability, Solvability::Unknown);
}

// Solvable, then two pours that each leave no solution.
const Tubes Start{{{1, 1}, {0, 1}, {1, 1}, {0, 1}},
                  {{2, 2}, {0, 1}, {1, 1}},
                  {{1, 1}, {2, 1}, {0, 1}, {2, 1}},
                  {}};

TEST(PositionAdvisorTest, TheDeadEndCountsTheUndosBackToASolvablePosition) {
    Tubes afterOne = Start;
    ASSERT_GT(PositionAdvisor::ApplyPour(afterOne, {2, 3}), 0);
    Tubes afterTwo = afterOne;
    ASSERT_GT(PositionAdvisor::ApplyPour(afterTwo, {0, 2}), 0);

    struct Case {
        const char* name;
        std::vector<Tubes> history;
        bool deadEnd;
        std::optional<std::int32_t> undos;
    };
    const Case cases[] = {
        {"solvable live position", {Start}, false, std::nullopt},
        {"one pour into the dead end", {Start, afterOne}, true, 1},
        {"two pours deep", {Start, afterOne, afterTwo}, true, 2},
        {"no solvable position behind", {afterOne, afterTwo}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeadEndVerdict verdict = PositionAdvisor::Examine(c.history);
        EXPECT_EQ(verdict.deadEnd, c.deadEnd);
        EXPECT_EQ(verdict.undosToSolvable, c.undos);
        // The same, a position's expansion at a time (the page's sliced runs).
        PositionAdvisor::Examination slices(c.history);
        std::optional<DeadEndVerdict> sliced;
        int calls = 0;
        while (!(sliced = slices.Advance(1))) ++calls;
        EXPECT_GT(calls, 0);
        EXPECT_EQ(sliced->deadEnd, c.deadEnd);
        EXPECT_EQ(sliced->undosToSolvable, c.undos);
    }
    // Stopped (the game quitting): the live position is still judged, the walk back is not made.
    const std::atomic<bool> stop{true};
    const DeadEndVerdict stopped = PositionAdvisor::Examine(
        {Start, afterOne, afterTwo}, PositionAdvisor::HintStateBudget, &stop);
    EXPECT_TRUE(stopped.deadEnd);
    EXPECT_EQ(stopped.undosToSolvable, std::nullopt);
}

TEST(PositionAdvisorTest, UndoPourTakesBackWhatApplyPourMoved) {
    Tubes tubes = Start;
    for (const SolverMove move : {SolverMove{2, 3}, SolverMove{0, 2}}) {
        const Tubes before = tubes;
        const std::int32_t amount = PositionAdvisor::ApplyPour(tubes, move);
        ASSERT_GT(amount, 0);
        Tubes back = tubes;
        PositionAdvisor::UndoPour(back, move, amount);
        EXPECT_EQ(back, before);
    }
}

}  // namespace
