// `stats --difficulty`: checks the difficulty score against a simulated player over the
// campaign's deals, and `stats --plot`: draws the score by level with the curve off and on.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/ToolCommand.h"

class DifficultyStats {
public:
    // Whether the arguments ask for one of the two; the rest are StatsCommand's.
    static bool Wanted(std::span<const std::string> args);
    static int Run(std::span<const std::string> args, ToolIo& io);

    // Spearman's rank correlation (ties take their mean rank); 0 when either side is constant.
    static double Spearman(const std::vector<double>& a, const std::vector<double>& b);
};
