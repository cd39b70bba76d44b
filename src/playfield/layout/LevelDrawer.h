// Turns a level into tubes on screen: one tube per record, arranged in up to three centred rows,
// with the playfield moved by the number of rows; also adds the extra empty tube.
#pragma once

#include <span>
#include <vector>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class Tube;
class GameObject;
class LevelEntry;
class TubeData;

class LevelDrawer : public Component {
public:
    static constexpr int MaxSingleRowTubeCount = 4;

    Tube* tubeProtoype = nullptr;
    float tubeWidth = 1;
    float tubeMaxSpacing = 1;
    float playfieldWidth = 5;
    float upperTubePosY = 3;
    float thirdTubePosY = 6;
    GameObject* playfieldTransform = nullptr;
    float playFieldPosY_OneRow = 0;
    float playFieldPosY_TwoRow = -2;
    float playFieldPosY_ThreeRow = -4;

    void DrawLevel(const LevelEntry& levelEntry);
    void CreateTubes(const std::vector<TubeData>& tubeData);
    Tube& SpawnNewTube();
    void AddEmptyTube();
    Tube& CreateEmptyTube();
    Tube& SpawnerNewTubeWhenOnClickAddTube();
    void PlaceTubes();
    void PlaceTube(Tube& tube, float posX, float posY);
    void SetPlayfieldPosY();
    void DestroyAllActiveTubes();

    std::span<Tube* const> ActiveTubes() const { return activeTubes; }
    const std::vector<float>& TubePosXsUnder() const { return tubePosXs_Under; }
    const std::vector<float>& TubePosXsUpper() const { return tubePosXs_Upper; }
    const std::vector<float>& TubePosXsThird() const { return tubePosXs_Third; }
    int TubeCountUnder() const { return tubeCount_Under; }
    int TubeCountUpper() const { return tubeCount_Upper; }
    int TubeCountThird() const { return tubeCount_Third; }

    // Rows for n tubes; updates the three counts.
    void DistributeTubesToRows(int tubeCount);
    float CalculatTubeSpacing(int tubeCount) const;
    std::vector<float> CalculateTubePosXs(int tubeCount) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Tube& CopyTemplate();

    std::vector<Tube*> activeTubes;
    std::vector<float> tubePosXs_Under;
    std::vector<float> tubePosXs_Upper;
    std::vector<float> tubePosXs_Third;
    int tubeCount_Under = 0;
    int tubeCount_Upper = 0;
    int tubeCount_Third = 0;
    Orin::Core::Subscription spawned;
};
