// The playfield's tubes as the solver sees them, and the positions back along the undo history.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "flow/UndoStep.h"
#include "puzzle/Solver.h"

class Tube;

namespace LiveTubes {

std::vector<SolverTube> Of(std::span<Tube* const> tubes);
// True when no tube is lifted, pouring or settling.
bool AtRest(std::span<Tube* const> tubes);
// The live position and every one before it that undo brings back, the oldest first; none when
// a step names a tube that is not on the playfield.
std::optional<std::vector<std::vector<SolverTube>>> History(std::span<Tube* const> tubes,
                                                            const std::vector<UndoStep>& steps);

}  // namespace LiveTubes
