// The liquid palette (a colour id is an index into it, -1 has a colour of its own) and the two
// per-game colour ids that colour views follow.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "components/SceneInstance.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "framework/CallbackList.h"

class PlayerDataObject;

class ColorManager : public Component, public SceneInstance<ColorManager> {
public:
    // Set by the scene assembly: the record whose game count draws new colours, and the game
    // flow's before-Beat event.
    PlayerDataObject* playerDataObject = nullptr;
    Orin::Core::CallbackList<>* beforeBeat = nullptr;

    static constexpr const char* DataFileName = "palette.json";
    // Colour ids 0..11 index the palette; levels never ask for more colours than this.
    static constexpr std::int32_t PaletteSize = 12;
    static constexpr std::size_t MaxCameraColors = 64;

    struct ColorInfo {
        Color normalColor;
        Color obstacleHighlighted;
        Color playerHighlighted;
    };
    struct Palette {
        Color obstacleColor;
        std::vector<ColorInfo> colors;
    };

    Orin::Core::CallbackList<> OnGotNewColors;
    Color obstacleColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<ColorInfo> colors;

    Color ObstacleColor() const { return obstacleColor; }
    static constexpr std::int32_t ObstacleColorId() { return -1; }
    std::int32_t PlayerColorId() const { return playerColorId; }
    std::int32_t RoadBallColorId() const { return roadBallColorId; }

    // obstacleColor for -1; throws std::out_of_range for any other id outside the palette.
    Color GetColor(int id) const;
    int GetRandomColorId() const;
    // Draws until the id differs from currentColorId; a palette of one colour answers its only id.
    int GetNewRandomColor(int currentColorId) const;
    // Renews the per-game ids once per finished game.
    void TryGetNewColors();

    // data/palette.json: the 12 liquid colours, the colour for no colour, the camera colours.
    static const DataSchema& Schema();
    static Palette ReadPalette(const std::filesystem::path& file);
    void LoadFromAssets();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t playerColorId = 0;
    std::int32_t roadBallColorId = 0;
    std::int32_t lastGameCountToGetNewColors = -1;
    Orin::Core::Subscription beforeBeatSubscription;
};
