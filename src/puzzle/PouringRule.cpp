// The pouring rule: room, a matching top colour, and as much of the top layer as fits.
#include "puzzle/PouringRule.h"

#include <algorithm>

#include "puzzle/TubeData.h"
#include "puzzle/TubeModel.h"
#include "puzzle/WaterLayers.h"

PourDecision PouringRule::Decide(std::int32_t receiverHeight, std::int32_t receiverTopColorId,
                                 std::int32_t giverTopColorId, float giverTopHeight) {
    constexpr std::int32_t glass = TubeData::GlassHeight;
    if (receiverHeight > glass - 1) return {};
    if (receiverTopColorId >= 0 && receiverTopColorId != giverTopColorId) return {};
    const float capped =
        std::min(static_cast<float>(receiverHeight) + giverTopHeight, static_cast<float>(glass));
    const std::int32_t amount = static_cast<std::int32_t>(capped) - receiverHeight;
    if (amount <= 0) return {};
    return {true, amount};
}

PourDecision PouringRule::Decide(const TubeModel& giver, const TubeModel& receiver) {
    return Decide(receiver.CurrentWaterHeight(), receiver.TopColorId(), giver.TopColorId(),
                  giver.TopWaterHeight());
}

PourDecision PouringRule::PourAtRest(TubeModel& giver, TubeModel& receiver) {
    const PourDecision decision = Decide(giver, receiver);
    if (!decision.accepted) return decision;
    receiver.SetCurrentWaterHeight(receiver.CurrentWaterHeight() + decision.amount);
    giver.SetCurrentWaterHeight(giver.CurrentWaterHeight() - decision.amount);

    WaterLayers from(giver.waterData);
    WaterLayers to(receiver.waterData);
    const std::int32_t colorId = from.TopWaterColorId();
    const auto units = static_cast<float>(decision.amount);
    from.RemoveWater(units);
    to.AddWater(colorId, units);
    from.RoundLastWaterSegment();
    to.RoundLastWaterSegment();
    receiver.waterData = to.WaterDataList();  // a receiver without a list got a new one
    return decision;
}

void PouringRule::Undo(TubeModel& giver, WaterLayers& giverLayers, TubeModel& receiver,
                       WaterLayers& receiverLayers, std::int32_t amount) {
    const std::int32_t colorId = receiver.TopColorId();
    const auto units = static_cast<float>(amount);
    receiverLayers.RemoveWater(units);
    giverLayers.AddWater(colorId, units);
    receiver.SetCurrentWaterHeight(receiver.CurrentWaterHeight() - amount);
    giver.SetCurrentWaterHeight(giver.CurrentWaterHeight() + amount);
    // A receiver layer emptied by the undo goes here.
    receiverLayers.RoundLastWaterSegment();
    giverLayers.RoundLastWaterSegment();
}

void PouringRule::Undo(TubeModel& giver, TubeModel& receiver, std::int32_t amount) {
    WaterLayers from(giver.waterData);
    WaterLayers to(receiver.waterData);
    Undo(giver, from, receiver, to, amount);
    giver.waterData = from.WaterDataList();  // a giver without a list got a new one
}
