// The difficulty curve's bands, the bounded draws that chase them, and the simulated player the
// score is checked against.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/DealJudgement.h"
#include "puzzle/Difficulty.h"
#include "puzzle/DifficultyCurve.h"
#include "puzzle/FairDeal.h"
#include "puzzle/RandomStream.h"
#include "puzzle/SimulatedPlayer.h"

namespace {

using Tubes = std::vector<SolverTube>;

TEST(DifficultyCurveTest, BandsRunStraightBetweenPointsAndHoldPastTheEnds) {
    DifficultyCurve curve;
    curve.points = {{2, 10, 14}, {6, 20, 30}};
    EXPECT_FALSE(curve.BandFor(3)) << "off";
    curve.enabled = true;
    const struct {
        int level;
        double low, high;
    } cases[] = {{0, 10, 14}, {2, 10, 14}, {3, 12.5, 18}, {5, 17.5, 26}, {6, 20, 30}, {90, 20, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto band = curve.BandFor(c.level);
        ASSERT_TRUE(band);
        EXPECT_DOUBLE_EQ(band->low, c.low);
        EXPECT_DOUBLE_EQ(band->high, c.high);
    }
    EXPECT_DOUBLE_EQ(DifficultyBand({10, 14}).Distance(9), 1);
    EXPECT_DOUBLE_EQ(DifficultyBand({10, 14}).Distance(14), 0);
    EXPECT_DOUBLE_EQ(DifficultyBand({10, 14}).Distance(16.5), 2.5);
}

TEST(DifficultyCurveTest, TheDrawsStayWithinTheirBoundAndKeepTheClosest) {
    FairDealOptions options;
    options.solvableOnly = true;
    options.maxDraws = 5;
    options.band = DifficultyBand{1000, 1000};  // out of every deal's reach
    LevelEntry level;
    const FairDealReport report = FairDeal::Deal(level, 7, options, 41);
    EXPECT_EQ(report.draws, options.maxDraws);
    ASSERT_TRUE(report.score);
    ASSERT_TRUE(report.shortest);
    EXPECT_EQ(*report.shortest, static_cast<int>(Solver().Solve(level).moves.size()))
        << "the report speaks of the deal kept";

    // The same draws by hand: the kept deal is the highest-scoring, the closest to the band.
    RandomStream stream(41);
    double highest = 0;
    for (int draw = 0; draw < options.maxDraws;) {
        LevelEntry next;
        FairDeal::DealOnce(next, 7, stream);
        const DealVerdict verdict = FairDeal::Judge(Solver::TubesOf(next), 200'000, true);
        if (verdict.solvability == Solvability::Unsolvable) continue;
        ++draw;
        if (verdict.score) highest = std::max(highest, *verdict.score);
    }
    EXPECT_DOUBLE_EQ(*report.score, highest);

    // A band every deal meets costs one draw: the generator's own deal, as with the curve off.
    options.band = DifficultyBand{0, 1000};
    LevelEntry graded, plain;
    EXPECT_EQ(FairDeal::Deal(graded, 7, options, 41).draws, 1);
    options.band.reset();
    FairDeal::Deal(plain, 7, options, 41);
    EXPECT_EQ(Solver::TubesOf(graded), Solver::TubesOf(plain));
}

TEST(DifficultyTest, TheSimulatedPlayerWinsWhatOnePourSortsAndNeverWhatCannotBeSorted) {
    const Tubes onePour = {{{0, 3}}, {{0, 1}}, {{1, 4}}};
    EXPECT_DOUBLE_EQ(SimulatedPlayer::WinRate(onePour, 7), 1.0);
    const Tubes stuck = {{{0, 1}, {1, 3}}, {{1, 1}, {0, 3}}};  // full tubes, no pour at all
    EXPECT_DOUBLE_EQ(SimulatedPlayer::WinRate(stuck, 7), 0.0);
    EXPECT_FALSE(Difficulty::Score(Difficulty::Measure(stuck, 1000)));

    // Either top may go into an empty tube; the two empty tubes make no second choice.
    const DifficultyMeasures measures =
        Difficulty::Measure(Tubes{{{0, 2}, {1, 2}}, {{1, 2}, {0, 2}}, {}, {}}, 1000);
    EXPECT_EQ(measures.solvability, Solvability::Solvable);
    EXPECT_EQ(measures.shortest, 3);
    EXPECT_EQ(measures.firstPours, 2);
    EXPECT_EQ(measures.deadFirstPours, 0);
}

// A page without threads gives the judgement a slice of each frame: the slices give the verdict a
// single run gives, and a graded deal's first pours are searched in steps of their own rather
// than all at once at the end of the search.
TEST(DifficultyTest, AVerdictInSlicesIsTheWholeOneWithTheFirstPoursInStepsOfTheirOwn) {
    RandomStream stream(41);
    LevelEntry level;
    FairDeal::DealOnce(level, 7, stream);
    const Tubes tubes = Solver::TubesOf(level);
    SolverOptions options;
    options.stateBudget = 200'000;
    const SolverResult solved = Solver(options).Solve(tubes);
    ASSERT_EQ(solved.solvability, Solvability::Solvable);
    const DifficultyMeasures measures = Difficulty::Measure(tubes, solved);
    ASSERT_GT(measures.firstPours, 1);

    const auto sliced = [&](bool score, int& steps) {
        DealJudgement judgement(tubes, options.stateBudget, score);
        for (steps = 1;; ++steps)
            if (auto verdict = judgement.Advance(SolverSearch::SliceExpansions)) return *verdict;
    };
    int plainSteps = 0, scoredSteps = 0;
    const DealVerdict plain = sliced(false, plainSteps);
    const DealVerdict scored = sliced(true, scoredSteps);
    for (const DealVerdict& verdict : {plain, scored}) {
        EXPECT_EQ(verdict.solvability, Solvability::Solvable);
        EXPECT_EQ(verdict.shortest, static_cast<int>(solved.moves.size()));
    }
    EXPECT_FALSE(plain.score);
    ASSERT_TRUE(scored.score);
    EXPECT_DOUBLE_EQ(*scored.score, *Difficulty::Score(measures));
    EXPECT_GE(scoredSteps - plainSteps, measures.firstPours);
}

}  // namespace
