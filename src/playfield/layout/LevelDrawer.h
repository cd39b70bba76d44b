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
    // How far a lifted glass stays below the row above it, and how far a tube's press area
    // reaches over its rim (less, so a press on the glass above never lands on the lifted one).
    static constexpr float LiftClearance = 0.25f;
    static constexpr float PressOverRim = 0.1f;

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
    // The heights the second and third rows were placed at: the designer's, grown where a lifted
    // tube would not clear the row above. The highest row that holds tubes, and how many times
    // tubes were dealt (a new level, not an extra tube).
    float UpperRowY() const { return upperRowY; }
    float ThirdRowY() const { return thirdRowY; }
    float TopRowY() const;
    int DrawCount() const { return drawCount; }
    // The least distance between two rows: a glass lifted from the lower one stays clear of the
    // upper one.
    static float LiftedRowPitch();

    // Rows for n tubes; updates the three counts.
    void DistributeTubesToRows(int tubeCount);
    float CalculatTubeSpacing(int tubeCount) const;
    std::vector<float> CalculateTubePosXs(int tubeCount) const;

protected:
    void Awake() override;
    void Update() override;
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
    float upperRowY = 3;
    float thirdRowY = 6;
    int drawCount = 0;
    float placedPitch = 0;  // the lifted-row pitch the tubes were placed for
    Orin::Core::Subscription spawned;
};
