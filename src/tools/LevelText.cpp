// Text drawing of a level: colour ids become letters so the columns stay one character wide.
#include "tools/LevelText.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace {

char Letter(std::int32_t colorId) {
    return static_cast<char>('A' + colorId);
}

// Units of one tube, bottom first, one colour id per unit.
std::vector<std::int32_t> Units(const TubeData& tube) {
    std::vector<std::int32_t> units;
    if (!tube.waterData) return units;
    for (const WaterData& water : *tube.waterData) {
        units.insert(units.end(), static_cast<std::size_t>(water.height), water.colorId);
    }
    return units;
}

}  // namespace

std::string LevelText::Draw(const LevelEntry& level, std::int32_t colorCount,
                            std::int32_t attempts) {
    std::ostringstream out;
    out << "level " << level.levelId << ": " << colorCount << " colours, " << level.tubes.size()
        << " tubes, " << attempts << (attempts == 1 ? " attempt\n" : " attempts\n");
    std::vector<std::vector<std::int32_t>> units;
    std::set<std::int32_t> colors;
    for (const TubeData& tube : level.tubes) {
        units.push_back(Units(tube));
        colors.insert(units.back().begin(), units.back().end());
    }
    for (int row = TubeData::GlassHeight - 1; row >= 0; --row) {
        for (const auto& tube : units) {
            const auto r = static_cast<std::size_t>(row);
            out << " |" << (r < tube.size() ? Letter(tube[r]) : ' ') << '|';
        }
        out << '\n';
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool extra =
            std::find(level.additionalTubeIndexes.begin(), level.additionalTubeIndexes.end(),
                      static_cast<std::int32_t>(i)) != level.additionalTubeIndexes.end();
        std::string label = std::to_string(i) + (extra ? "*" : "");
        label.resize(4, ' ');
        out << ' ' << label;
    }
    out << "\nlegend:";
    for (const std::int32_t color : colors) out << ' ' << Letter(color) << '=' << color;
    out << "  (* additional tube)\n";
    return out.str();
}
