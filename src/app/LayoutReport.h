// Where the play screen puts everything at one window size for a level of N tubes: the HUD, the
// controls, each tube at rest, lifted and at the top of its flight as a giver, and the banners,
// in window pixels (y down, a rectangle as [x, y, w, h]). Measured on the game's own gameplay
// scene and screens, run headless: every tube is lifted and poured for real.
#pragma once

#include <nlohmann/json.hpp>

class LayoutReport {
public:
    struct Options {
        int tubes = 4;
        int width = 1080;
        int height = 1920;
        // The player's level (0-based): its title, and on the first two levels the tutorial line.
        int level = 99;
    };
    static constexpr int MinTubes = 2;
    static constexpr int MaxTubes = 15;  // three full rows and then some
    static constexpr int MinSide = 100;
    static constexpr int MaxSide = 8192;

    // The report as one JSON object. Uses a throw-away data folder of its own and leaves the
    // process's data folder as it found it. Throws std::invalid_argument on options out of range.
    static nlohmann::ordered_json Measure(const Options& options);
};
