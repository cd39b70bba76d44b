// Random level generation: blocks of 3 and 2 units first, then single units over the tubes.
#include "puzzle/LevelEntry.h"

#include <algorithm>
#include <array>
#include <utility>

#include "puzzle/ListHelper.h"
#include "puzzle/Random.h"

namespace {

constexpr std::int32_t PaletteSize = 12;

// Clamps like the engine's clamp: an empty range [lo, hi] with hi < lo answers hi.
std::int32_t ClampCount(std::int32_t value, std::int32_t lo, std::int32_t hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

void RemoveIndex(std::vector<std::int32_t>& candidates, std::int32_t tubeIndex) {
    const auto found = std::find(candidates.begin(), candidates.end(), tubeIndex);
    if (found != candidates.end()) candidates.erase(found);
}

// Places a block in the first tube, by index, that accepts it.
void PlaceBlock(std::vector<TubeData>& tubes, WaterData& entry, std::int32_t units) {
    entry.height -= static_cast<float>(units);
    for (TubeData& tube : tubes) {
        if (tube.TryInsertWater(entry.colorId, units)) return;
    }
}

// Picks a tube for one unit of entry's colour; false when the attempt has to end.
bool PlaceUnit(std::vector<TubeData>& tubes, std::vector<std::int32_t>& candidates,
               std::int32_t colorId, std::int32_t countdown, std::int64_t& picks,
               RandomStream& stream) {
    for (int counter = 1;; ++counter) {
        ++picks;
        const std::int32_t tubeIndex = ListHelper::GetRandomItem(candidates, stream);
        TubeData& tube = tubes[static_cast<std::size_t>(tubeIndex)];
        if (countdown >= 1 && tube.TopColorId() == colorId) {
            if (counter > LevelEntry::MaxIterations) return false;
            continue;
        }
        if (tube.TryInsertOneHeightOfWater(colorId)) {
            const std::int32_t height = tube.CurrentWaterHeight();
            if (height == TubeData::GlassHeight || height == tube.MaxInitialHeight()) {
                RemoveIndex(candidates, tubeIndex);
            }
            return true;
        }
        if (tube.CurrentWaterHeight() == tube.MaxInitialHeight())
            RemoveIndex(candidates, tubeIndex);
        if (counter > LevelEntry::MaxIterations) return false;
        if (candidates.size() == 1) return false;
    }
}

}  // namespace

LevelEntry::LevelEntry(std::int32_t id, std::int32_t colorCount) : levelId(id) {
    RandomStream stream(Random::NextDealSeed());
    while (!GenerateData(colorCount, stream)) {
    }
}

bool LevelEntry::GenerateData(std::int32_t colorCount) {
    RandomStream stream(Random::NextDealSeed());
    return GenerateData(colorCount, stream);
}

bool LevelEntry::GenerateData(std::int32_t colorCount, RandomStream& stream) {
    GenerationStats stats;
    return GenerateData(colorCount, stats, stream);
}

bool LevelEntry::GenerateData(std::int32_t colorCount, GenerationStats& stats,
                              RandomStream& stream) {
    stats = GenerationStats();
    // Set-up: tubes, caps of the additional tubes, and the colour stock.
    tubes = std::vector<TubeData>();
    const std::int32_t additionalCount = colorCount < 3 ? 1 : 2;
    const std::int32_t tubeCount = colorCount + additionalCount;
    for (std::int32_t i = 0; i < tubeCount; ++i) tubes.emplace_back();
    std::int32_t budget = colorCount < 3 ? 2 : 0;

    std::vector<std::int32_t> pool;
    for (std::int32_t id = 0; id < PaletteSize; ++id) pool.push_back(id);
    std::vector<WaterData> stock;
    for (std::int32_t i = 0; i < colorCount; ++i) {
        stock.push_back(
            {ListHelper::TakeRandomItem(pool, stream), static_cast<float>(TubeData::GlassHeight)});
    }

    std::vector<std::int32_t> candidates;
    for (std::int32_t i = 0; i < tubeCount; ++i) candidates.push_back(i);
    additionalTubeIndexes =
        ListHelper::GetRandomItems(candidates, additionalCount, stream).ToVector();
    for (std::int32_t index : additionalTubeIndexes) {
        const std::int32_t cap = stream.Range(0, budget + 1);
        tubes[static_cast<std::size_t>(index)].SetMaxInitialHeight(cap);
        budget -= cap;
    }

    // Blocks: 3-unit blocks from the front of the stock, 2-unit blocks from the back.
    const std::int32_t threeBlocks =
        ClampCount(colorCount < 5 ? stream.Range(1, 3) : stream.Range(0, 5), 0, colorCount);
    const std::int32_t twoBlocks =
        ClampCount(colorCount < 5 ? 2 - threeBlocks : stream.Range(0, 3), 0, colorCount - 1);
    stats.threeBlockCount = threeBlocks;
    stats.twoBlockCount = twoBlocks;
    std::int32_t remaining = colorCount * TubeData::GlassHeight;
    // From five colours on the colours are dealt in turn and never onto their own colour.
    std::int32_t countdown = colorCount < 5 ? -1 : remaining - 3 * threeBlocks - 2 * twoBlocks;
    for (std::int32_t i = 0; i < threeBlocks; ++i) {
        PlaceBlock(tubes, stock[static_cast<std::size_t>(i)], 3);
        remaining -= 3;
    }
    for (std::int32_t i = 0; i < twoBlocks; ++i) {
        PlaceBlock(tubes, stock[stock.size() - 1 - static_cast<std::size_t>(i)], 2);
        remaining -= 2;
    }

    // Units, one at a time.
    std::int32_t position = -1;
    for (std::int32_t placed = 0; placed < remaining; ++placed) {
        if (stock.empty()) return false;
        if (countdown < 0) {
            position = stream.Range(0, static_cast<std::int32_t>(stock.size()));
        } else {
            // The next entry; after a removal the stock has closed up, so one entry is skipped.
            ++position;
            if (position >= static_cast<std::int32_t>(stock.size())) position = 0;
        }
        WaterData& entry = stock[static_cast<std::size_t>(position)];
        if (!PlaceUnit(tubes, candidates, entry.colorId, countdown, stats.unitPicks, stream))
            return false;
        entry.height -= 1.0f;
        if (entry.height <= 0.0f) stock.erase(stock.begin() + position);
        --countdown;
    }
    return IsTotalWaterValid(colorCount);
}

bool LevelEntry::IsTotalWaterValid(std::int32_t colorCount) const {
    const std::int64_t limit = static_cast<std::int64_t>(colorCount) * TubeData::GlassHeight;
    std::int64_t total = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> units;  // colour id -> units
    for (const TubeData& tube : tubes) {
        if (!tube.waterData) continue;
        for (const WaterData& layer : *tube.waterData) {
            const auto height = static_cast<std::int32_t>(layer.height);
            auto found = std::find_if(units.begin(), units.end(),
                                      [&](const auto& u) { return u.first == layer.colorId; });
            if (found == units.end()) found = units.insert(units.end(), {layer.colorId, 0});
            total += height;
            found->second += height;
            if (total > limit || found->second >= 5) return false;
        }
    }
    for (const auto& [colorId, count] : units) {
        if (count >= 5) return false;
    }
    return total == limit;
}
