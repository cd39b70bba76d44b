// The game's feel: every timing and size of its motion and celebration, from data/feel.json, and
// the player's "reduce motion" setting, which turns every effect off but leaves the play alone.
#pragma once

#include <filesystem>

#include "engine/DataSchema.h"
#include "framework/RunContext.h"

struct FeelSettings {
    static constexpr const char* DataFileName = "feel.json";

    struct Pour {
        float streamArc = 0.3f;      // the stream's sideways bow at its middle, world units
        float splashRadius = 0.18f;  // how far the splash's drops hop, world units
        int splashDrops = 6;
        float splashSeconds = 0.35f;  // one hop of a drop
        float waveHeight = 0.6f;      // the receiver's wave strip at its highest, in strip heights
    };
    struct Press {
        float scale = 0.92f;  // a pressed button's size
        float downSeconds = 0.06f;
        float upSeconds = 0.14f;
    };
    struct Panel {
        float seconds = 0.22f;
        float fromScale = 0.85f;
        float winRise = 240;  // how far below its place the win screen's card starts, canvas units
    };
    struct CountUp {
        float seconds = 0.8f;
    };
    struct Shake {
        float seconds = 0.35f;
        float degrees = 7;
        int vibrato = 24;  // swings per second
    };
    struct Entrance {
        float dropHeight = 8;  // world units above its place a tube starts
        float seconds = 0.45f;
        float staggerSeconds = 0.05f;  // between one tube and the next
    };
    struct TickPop {
        float seconds = 0.35f;
        float staggerSeconds = 0.09f;  // between one completed tube and the next at a win
    };
    struct Confetti {
        int count = 180;
        float seconds = 2.6f;  // a piece's longest life
        float size = 0.16f;    // a piece's long side, world units
        float speedMin = 2;
        float speedMax = 8;  // world units per second, at launch
        float gravity = 7;
        float drag = 1.2f;           // share of the speed lost per second
        float spinDegrees = 540;     // fastest turn per second
        float spreadDegrees = 20;    // either side of a cannon's aim
        float aimDegrees = 22;       // a cannon's aim: up, tilted this far towards the middle
        float cannonHeight = 0.25f;  // the cannons' mouths above the screen's bottom, share of it
    };

    Pour pour;
    Press press;
    Panel panel;
    CountUp countUp;
    Shake refusedShake;
    Entrance entrance;
    TickPop tickPop;
    Confetti confetti;

    static const DataSchema& Schema();
    // A broken file throws DataFileError naming the file, the key and the rule.
    static FeelSettings Read(const std::filesystem::path& file);
    static FeelSettings ReadFromAssets();
};

// What Feel keeps for the whole run, in the run context.
struct FeelRun {
    FeelSettings settings{};
    bool reduceMotion = false;
    bool systemReducesMotion = false;
};

// The feel in force: the scene assembly sets the settings, the settings panel the player's choice.
class Feel {
public:
    static constexpr const char* ReduceMotionKey = "ReduceMotionOn";

    static const FeelSettings& Settings() { return settings; }
    static void SetSettings(const FeelSettings& value) { settings = value; }
    // Off by default; on, every effect is skipped or shown at its end at once.
    static bool ReduceMotion() { return reduceMotion; }
    static void SetReduceMotion(bool on) { reduceMotion = on; }
    // What the system asks for (a browser's prefers-reduced-motion): the choice of a player who
    // has not made one.
    static bool SystemReducesMotion() { return systemReducesMotion; }
    static void SetSystemReducesMotion(bool on) { systemReducesMotion = on; }

private:
    static constexpr Orin::Core::RunValue<&FeelRun::settings> settings{};
    static constexpr Orin::Core::RunValue<&FeelRun::reduceMotion> reduceMotion{};
    static constexpr Orin::Core::RunValue<&FeelRun::systemReducesMotion> systemReducesMotion{};
};
