#include "puzzle/PositionAdvisor.h"

#include <stdexcept>

#include "puzzle/PouringRule.h"

namespace {

Solvability Decide(const std::vector<SolverTube>& tubes, std::size_t budget) {
    SolverOptions options;
    options.stateBudget = budget;
    try {
        return Solver(options).Solve(tubes).solvability;
    } catch (const std::invalid_argument&) {
        return Solvability::Unknown;
    }
}

}  // namespace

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
    DeadEndVerdict verdict;
    if (history.empty() || Decide(history.back(), stateBudget) != Solvability::Unsolvable)
        return verdict;
    verdict.deadEnd = true;
    for (std::size_t back = 1; back < history.size(); ++back) {
        if (stop && stop->load()) break;
        if (Decide(history[history.size() - 1 - back], stateBudget) == Solvability::Solvable) {
            verdict.undosToSolvable = static_cast<std::int32_t>(back);
            break;
        }
    }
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
