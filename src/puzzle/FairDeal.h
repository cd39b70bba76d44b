// Deals a level and, when asked, deals it again while the solver proves the deal unsolvable or
// while its difficulty lies outside the band the curve sets for it. A deal is a function of its
// options (the mode), its seed and its colour count alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/DifficultyCurve.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/Solver.h"

struct FairDealOptions {
    // Off: exactly the generator's own deal, no solver run (unless a band asks for one).
    bool solvableOnly = false;
    // With solvableOnly: a deal the solver cannot decide within its budget is dealt again too,
    // so the kept deal has a proven solution (one deal every player gets must have one).
    bool provenOnly = false;
    // The solver's budget per deal; a deal it cannot decide within it is kept.
    std::size_t stateBudget = 200'000;
    // A bound so a broken solver or an odd colour count can never hang the spawn: past it the
    // last deal is kept whatever it is.
    std::int32_t maxRedeals = 64;
    // With a band, deals the solver does not prove unsolvable are scored and drawn again until
    // one scores within it, at most maxDraws of them; past that the closest is kept.
    std::optional<DifficultyBand> band;
    std::int32_t maxDraws = 12;

    // Whether a deal goes to the solver at all.
    bool Judges() const { return solvableOnly || band.has_value(); }
};

// What the solver said of one deal.
struct DealVerdict {
    Solvability solvability = Solvability::Unknown;
    std::int32_t shortest = 0;    // pours in a shortest solution; 0 unless solvable
    std::optional<double> score;  // only when asked for and solvable
};

struct FairDealReport {
    std::int32_t attempts = 0;  // generator attempts over every deal, the rejected ones included
    std::int32_t redeals = 0;   // deals thrown away as unsolvable
    std::int32_t draws = 0;     // deals judged against the band, the kept one included
    // What the solver said of the kept deal; Unknown when it did not run.
    Solvability solvability = Solvability::Unknown;
    // The fewest pours that sort the kept deal; none unless the solver proved it solvable.
    std::optional<std::int32_t> shortest;
    std::optional<double> score;
};

// Picks the deal to keep from deals judged one after another; the same rule whether the solver
// runs on the spot or on a worker.
class DealChoice {
public:
    explicit DealChoice(const FairDealOptions& chosenBy) : options(chosenBy) {}

    // Takes the next judged deal, kept by reference when it may be the one (the caller deals
    // the next draw into a new entry); true when the choice is made.
    bool Offer(const std::shared_ptr<LevelEntry>& deal, const DealVerdict& verdict);
    bool Done() const { return done; }
    // The deal to play now: the choice when made, else the best offered so far; null while
    // nothing could be kept (only deals proven unsolvable, with fair deals on).
    std::shared_ptr<LevelEntry> Best() const;
    // The report of the deal Best() answers (attempts are the caller's to add).
    FairDealReport Report() const;
    FairDealReport& Counts() { return counts; }

private:
    void Keep(const std::shared_ptr<LevelEntry>& deal, const DealVerdict& verdict, double distance);

    FairDealOptions options;
    FairDealReport counts;
    std::shared_ptr<LevelEntry> best;
    DealVerdict bestVerdict;
    double bestDistance = 0;
    bool done = false;
};

class FairDeal {
public:
    // Fills level (its levelId untouched) with an accepted deal of colorCount colours; the same
    // options, seed and colour count give the same level on every platform and thread.
    static FairDealReport Deal(LevelEntry& level, std::int32_t colorCount,
                               const FairDealOptions& options, std::uint64_t seed);
    // One deal: the generator's attempts until one is accepted, drawing from stream; answers
    // the attempt count. A re-deal continues the same stream.
    static std::int32_t DealOnce(LevelEntry& level, std::int32_t colorCount, RandomStream& stream);
    // The solver's verdict on a deal's tubes, scored when asked. Safe on any thread.
    static DealVerdict Judge(const std::vector<SolverTube>& tubes, std::size_t stateBudget,
                             bool score);
    // The unscored verdict of a search already run (DealJudgement scores it in steps).
    static DealVerdict VerdictOf(const SolverResult& result);
};
