// The component of one tube on screen: its level record, its own layer list and its unit total,
// shared with the view that draws it and the movement that pours it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "puzzle/TubeData.h"
#include "puzzle/TubeModel.h"
#include "puzzle/WaterData.h"

class TubeView;
class TubeMovement;

class Tube : public Cloneable<Tube> {
public:
    TubeView* tubeView = nullptr;
    TubeMovement* tubeMovement = nullptr;

    Tube() = default;
    // A copy gets a fresh, empty layer list of its own.
    Tube(const Tube& other);

    const TubeData& tubeData() const { return model.tubeData; }
    const std::shared_ptr<std::vector<WaterData>>& waterData() const { return model.waterData; }
    TubeModel& Model() { return model; }
    const TubeModel& Model() const { return model; }

    // Keeps the record, copies its layers, sizes the glass, shares the list with the view and
    // takes the record's total.
    void SetInitialData(const TubeData& data);
    void CopyWaterData(const TubeData& data) { model.CopyWaterData(data); }
    // Tube ids start at 1; neighbours get draw orders 5 apart.
    void SetTubeId(int tubeId);

    std::int32_t CurrentWaterHeight() const { return model.CurrentWaterHeight(); }
    void SetCurrentWaterHeight(std::int32_t value) { model.SetCurrentWaterHeight(value); }
    std::int32_t ColorCount() const { return model.ColorCount(); }
    float TopWaterHeight() const { return model.TopWaterHeight(); }
    std::int32_t TopColorId() const { return model.TopColorId(); }
    static constexpr std::int32_t GlassHeight() { return TubeData::GlassHeight; }
    int TubeId() const { return tubeId_; }

protected:
    void OnCloned(const CloneMap& map) override;

private:
    TubeModel model;
    int tubeId_ = 0;
};
