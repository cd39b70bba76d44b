#include "puzzle/FairDeal.h"

#include <limits>
#include <optional>

#include "puzzle/DealJudgement.h"
#include "puzzle/Difficulty.h"

namespace {

// Undecided deals rank behind every scored one, proven unsolvable ones behind those.
constexpr double UndecidedDistance = std::numeric_limits<double>::max() / 4;
constexpr double UnsolvableDistance = std::numeric_limits<double>::max() / 2;

}  // namespace

std::int32_t FairDeal::DealOnce(LevelEntry& level, std::int32_t colorCount, RandomStream& stream) {
    std::int32_t attempts = 1;
    while (!level.GenerateData(colorCount, stream)) ++attempts;
    return attempts;
}

DealVerdict FairDeal::Judge(const std::vector<SolverTube>& tubes, std::size_t stateBudget,
                            bool score) {
    DealJudgement judgement(tubes, stateBudget, score);
    for (;;)
        if (std::optional<DealVerdict> verdict =
                judgement.Advance(std::numeric_limits<std::size_t>::max()))
            return *verdict;
}

DealVerdict FairDeal::VerdictOf(const SolverResult& result) {
    DealVerdict verdict;
    verdict.solvability = result.solvability;
    if (result.solvability == Solvability::Solvable)
        verdict.shortest = static_cast<std::int32_t>(result.moves.size());
    return verdict;
}

void DealChoice::Keep(const std::shared_ptr<LevelEntry>& deal, const DealVerdict& verdict,
                      double distance) {
    if (best && distance >= bestDistance) return;
    best = deal;
    bestVerdict = verdict;
    bestDistance = distance;
}

bool DealChoice::Offer(const std::shared_ptr<LevelEntry>& deal, const DealVerdict& verdict) {
    if (done) return true;
    const bool unsolvable = verdict.solvability == Solvability::Unsolvable;
    const bool unproven = options.provenOnly && verdict.solvability == Solvability::Unknown;
    if ((unsolvable || unproven) && options.solvableOnly) {
        // Only a proof of no solution costs a redeal. Past the bound a playable deal of the
        // curve's draws is kept, else this one.
        if (counts.redeals < options.maxRedeals) {
            ++counts.redeals;
            return false;
        }
        if (!best) Keep(deal, verdict, UnsolvableDistance);
        return done = true;
    }
    ++counts.draws;
    if (!options.band) {
        Keep(deal, verdict, 0.0);
        return done = true;
    }
    const double distance = unsolvable      ? UnsolvableDistance
                            : verdict.score ? options.band->Distance(*verdict.score)
                                            : UndecidedDistance;
    Keep(deal, verdict, distance);
    return done = distance == 0.0 || counts.draws >= options.maxDraws;
}

std::shared_ptr<LevelEntry> DealChoice::Best() const {
    return best;
}

FairDealReport DealChoice::Report() const {
    FairDealReport report = counts;
    report.solvability = bestVerdict.solvability;
    if (bestVerdict.solvability == Solvability::Solvable) report.shortest = bestVerdict.shortest;
    report.score = bestVerdict.score;
    return report;
}

FairDealReport FairDeal::Deal(LevelEntry& level, std::int32_t colorCount,
                              const FairDealOptions& options, std::uint64_t seed) {
    RandomStream stream(seed);
    std::int32_t attempts = DealOnce(level, colorCount, stream);
    if (!options.Judges()) {
        FairDealReport report;
        report.attempts = attempts;
        return report;
    }
    DealChoice choice(options);
    auto draw = std::make_shared<LevelEntry>(level);
    while (!choice.Offer(
        draw, Judge(Solver::TubesOf(*draw), options.stateBudget, options.band.has_value()))) {
        draw = std::make_shared<LevelEntry>();
        attempts += DealOnce(*draw, colorCount, stream);
    }
    const std::int32_t levelId = level.levelId;
    level = *choice.Best();
    level.levelId = levelId;
    FairDealReport report = choice.Report();
    report.attempts = attempts;
    return report;
}
