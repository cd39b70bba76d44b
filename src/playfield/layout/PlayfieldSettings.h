// The playfield's designer values from data/layout.json: row layout, screen bounds, walls and
// the numbers the tube template is built from, and the room the camera fit leaves round the tubes.
#pragma once

#include <filesystem>

#include "engine/DataSchema.h"

class LevelDrawer;
class PlayfieldContext;
class PlayfieldCameraFit;
class ScreenInfo;
class Walls;

struct PlayfieldSettings {
    static constexpr const char* DataFileName = "layout.json";

    struct Drawer {
        float tubeWidth = 1;
        float tubeMaxSpacing = 1;
        float playfieldWidth = 5;
        float upperTubePosY = 3;
        float thirdTubePosY = 6;
        float playFieldPosY_OneRow = 0;
        float playFieldPosY_TwoRow = -2;
        float playFieldPosY_ThreeRow = -4;
    };
    struct Screen {
        float playFieldMaxY = 5;
        float playFieldMinY = -5;
    };
    struct Wall {
        float additionalSpace = 1;
        float thickness = 1;
    };
    struct TubeParts {
        float bottomWorldHeight = 0.3f;
        float midNormalWorldHeight = 1;
        float topWorldHeight = 0.3f;
        int segmentCount = 4;  // at least the most layers a tube can hold
        float streamFallSpeed = 20;
        float streamWidth = 0.12f;
        float streamTimeoutSeconds = 3;
    };

    struct CameraFit {
        float tubeHalfRoom = 0.75f;
        float margin = 0.3f;
        float sideRoom = 1.0f;
    };

    Drawer drawer;
    Screen screen;
    Wall walls;
    TubeParts tube;
    CameraFit cameraFit;

    // data/layout.json: sizes in world units (the playfield is about 8 wide and 15 high).
    static const DataSchema& Schema();
    // A missing or malformed value throws std::runtime_error naming the file.
    static PlayfieldSettings Read(const std::filesystem::path& file);
    static PlayfieldSettings ReadFromAssets();

    void ApplyTo(PlayfieldContext& context) const;
    void ApplyTo(LevelDrawer& drawer) const;
    void ApplyTo(ScreenInfo& info) const;
    void ApplyTo(Walls& walls) const;
    void ApplyTo(PlayfieldCameraFit& fit) const;
};
