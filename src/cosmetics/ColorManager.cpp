#include "cosmetics/ColorManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "cosmetics/ColorJson.h"
#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"
#include "puzzle/Random.h"

void ColorManager::Awake() {
    if (beforeBeat) beforeBeatSubscription = beforeBeat->Subscribe([this] { TryGetNewColors(); });
    TryGetNewColors();
}

void ColorManager::OnDestroy() {
    beforeBeatSubscription.Reset();
}

Color ColorManager::GetColor(int id) const {
    if (id == ObstacleColorId()) return obstacleColor;
    if (id < 0 || static_cast<std::size_t>(id) >= colors.size())
        throw std::out_of_range("colour " + std::to_string(id) + " is not in the palette");
    return colors[static_cast<std::size_t>(id)].normalColor;
}

int ColorManager::GetRandomColorId() const {
    return Random::Range(0, static_cast<std::int32_t>(colors.size()));
}

int ColorManager::GetNewRandomColor(int currentColorId) const {
    // With one colour there is nothing else to draw; the loop would never end.
    if (colors.size() < 2) return GetRandomColorId();
    int id = GetRandomColorId();
    while (id == currentColorId) id = GetRandomColorId();
    return id;
}

void ColorManager::TryGetNewColors() {
    if (!playerDataObject) return;
    const std::int32_t gameCount = playerDataObject->Data().GameCount();
    if (gameCount == lastGameCountToGetNewColors) return;
    lastGameCountToGetNewColors = gameCount;
    playerColorId = GetNewRandomColor(playerColorId);
    roadBallColorId = GetNewRandomColor(playerColorId);
    OnGotNewColors.Invoke();
}

const DataSchema& ColorManager::Schema() {
    static const DataSchema schema{
        {"obstacleColor", DataRule::Colour()},
        {"colors", DataRule::List(PaletteSize, PaletteSize)},
        {"colors[]", DataRule::Colour()},
        {"cameraColors", DataRule::List(1, MaxCameraColors)},
        {"cameraColors[]", DataRule::Colour()},
    };
    return schema;
}

ColorManager::Palette ColorManager::ReadPalette(const std::filesystem::path& file) {
    const nlohmann::json doc = Schema().ReadFile(file);
    Palette palette;
    palette.obstacleColor = ColorJson::Parse(doc.at("obstacleColor").get<std::string>());
    for (const auto& item : doc.at("colors")) {
        const Color normal = ColorJson::Parse(item.get<std::string>());
        palette.colors.push_back({normal, normal, normal});
    }
    return palette;
}

void ColorManager::LoadFromAssets() {
    Palette palette = ReadPalette(AssetPath(DataFileName));
    obstacleColor = palette.obstacleColor;
    colors = std::move(palette.colors);
}
