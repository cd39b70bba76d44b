// The stars a won level earns for its pours against the fewest possible from its deal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/DataSchema.h"

class PourStars {
public:
    static constexpr int MaxStars = 3;

    // Designer values, from data/pour_stars.json.
    struct Settings {
        static constexpr const char* DataFileName = "pour_stars.json";

        // Two stars up to this many times the best pours; past it one. Three at the best.
        double twoStarsWithin = 1.5;

        static const DataSchema& Schema();
        static Settings Read(const std::filesystem::path& file);
        static Settings ReadFromAssets();
    };

    struct Count {
        std::int32_t pours = 0;
        std::optional<std::int32_t> best;
    };
    // The current level's pours so far, an undone pour taken back, and the fewest possible from
    // its deal; none without the scene's spawner and undo history.
    static std::optional<Count> OfCurrentLevel();

    // Three at or under the best (the extra tube can beat it), two within the band, else one;
    // none when the best is not known (the solver could not decide the deal).
    static int Stars(std::int32_t pours, std::optional<std::int32_t> best,
                     const Settings& settings);
};
