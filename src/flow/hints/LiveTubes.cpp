#include "flow/hints/LiveTubes.h"

#include <algorithm>

#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/PositionAdvisor.h"

namespace LiveTubes {

std::vector<SolverTube> Of(std::span<Tube* const> tubes) {
    std::vector<SolverTube> out;
    out.reserve(tubes.size());
    for (const Tube* tube : tubes) {
        SolverTube& layers = out.emplace_back();
        for (const WaterData& layer : *tube->waterData())
            layers.push_back({layer.colorId, static_cast<std::int32_t>(layer.height)});
    }
    return out;
}

bool AtRest(std::span<Tube* const> tubes) {
    if (TubeMovement::IsTransfering()) return false;
    return std::all_of(tubes.begin(), tubes.end(), [](const Tube* tube) {
        return tube->tubeMovement->State() == TubeMovementState::Idle;
    });
}

std::optional<std::vector<std::vector<SolverTube>>> History(std::span<Tube* const> tubes,
                                                            const std::vector<UndoStep>& steps) {
    const auto indexOf = [&tubes](const Tube* tube) -> std::int32_t {
        const auto it = std::find(tubes.begin(), tubes.end(), tube);
        return it == tubes.end() ? -1 : static_cast<std::int32_t>(it - tubes.begin());
    };
    std::vector<std::vector<SolverTube>> history{Of(tubes)};
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const SolverMove move{indexOf(step->givedTube), indexOf(step->receivedTube)};
        if (move.from < 0 || move.to < 0) return std::nullopt;
        std::vector<SolverTube> before = history.back();
        PositionAdvisor::UndoPour(before, move, step->amount);
        history.push_back(std::move(before));
    }
    std::reverse(history.begin(), history.end());
    return history;
}

}  // namespace LiveTubes
