#include "puzzle/PositionAdvisor.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "puzzle/PouringRule.h"

HintAdvice PositionAdvisor::NextPour(const std::vector<SolverTube>& tubes,
                                     std::size_t stateBudget) {
    SolverOptions options;
    options.stateBudget = stateBudget;
    HintAdvice advice;
    SolverResult result;
    try {
        result = Solver(options).Solve(tubes);
    } catch (const std::invalid_argument&) {
        return advice;
    }
    advice.solvability = result.solvability;
    advice.states = result.states;
    advice.solutionLength = result.moves.size();
    if (!result.moves.empty()) advice.move = result.moves.front();
    return advice;
}

DeadEndVerdict PositionAdvisor::Examine(const std::vector<std::vector<SolverTube>>& history,
                                        std::size_t stateBudget, const std::atomic<bool>* stop) {
    return *Examination(history, stateBudget, stop)
                .Advance(std::numeric_limits<std::size_t>::max());
}

PositionAdvisor::Examination::Examination(std::vector<std::vector<SolverTube>> positions,
                                          std::size_t stateBudget,
                                          const std::atomic<bool>* stopFlag)
    : history(std::move(positions)), budget(stateBudget), stop(stopFlag) {
    if (history.empty()) {
        done = true;
        return;
    }
    Begin(0);
}

void PositionAdvisor::Examination::Begin(std::size_t pours) {
    back = pours;
    SolverOptions options;
    options.stateBudget = budget;
    try {
        search.emplace(options, history[history.size() - 1 - back]);
    } catch (const std::invalid_argument&) {
        search.reset();  // refused: undecided
    }
}

std::optional<Solvability> PositionAdvisor::Examination::Step(std::size_t expansions) {
    if (!search) return Solvability::Unknown;
    const std::optional<SolverResult> result = search->Advance(expansions);
    if (!result) return std::nullopt;
    return result->solvability;
}

// Each position decided gets up to `expansions` of its own, so one slice may settle a few.
std::optional<DeadEndVerdict> PositionAdvisor::Examination::Advance(std::size_t expansions) {
    while (!done) {
        const std::optional<Solvability> decided = Step(expansions);
        if (!decided) return std::nullopt;
        search.reset();
        if (back == 0) {
            verdict.deadEnd = *decided == Solvability::Unsolvable;
        } else if (*decided == Solvability::Solvable) {
            verdict.undosToSolvable = static_cast<std::int32_t>(back);
            break;
        }
        // The walk back to the nearest earlier position that is solvable, unless stopped.
        if (!verdict.deadEnd || back + 1 >= history.size() || (stop && stop->load())) break;
        Begin(back + 1);
    }
    done = true;
    return verdict;
}

std::int32_t PositionAdvisor::ApplyPour(std::vector<SolverTube>& tubes, SolverMove move) {
    SolverTube& giver = tubes.at(static_cast<std::size_t>(move.from));
    SolverTube& receiver = tubes.at(static_cast<std::size_t>(move.to));
    if (giver.empty() || move.from == move.to) return 0;
    std::int32_t receiverHeight = 0;
    for (const SolverLayer& layer : receiver) receiverHeight += layer.height;
    const std::int32_t receiverTop = receiver.empty() ? -1 : receiver.back().colorId;
    const PourDecision decision = PouringRule::Decide(
        receiverHeight, receiverTop, giver.back().colorId, static_cast<float>(giver.back().height));
    if (!decision.accepted) return 0;
    const std::int32_t color = giver.back().colorId;
    giver.back().height -= decision.amount;
    if (giver.back().height == 0) giver.pop_back();
    if (!receiver.empty() && receiver.back().colorId == color)
        receiver.back().height += decision.amount;
    else
        receiver.push_back({color, decision.amount});
    return decision.amount;
}

void PositionAdvisor::UndoPour(std::vector<SolverTube>& tubes, SolverMove move,
                               std::int32_t amount) {
    SolverTube& giver = tubes.at(static_cast<std::size_t>(move.from));
    SolverTube& receiver = tubes.at(static_cast<std::size_t>(move.to));
    if (receiver.empty() || amount <= 0) return;
    const std::int32_t color = receiver.back().colorId;
    receiver.back().height -= amount;
    if (receiver.back().height <= 0) receiver.pop_back();
    if (!giver.empty() && giver.back().colorId == color)
        giver.back().height += amount;
    else
        giver.push_back({color, amount});
}
