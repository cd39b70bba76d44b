#include "cosmetics/CameraColorChanger.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "cosmetics/ColorJson.h"
#include "cosmetics/ColorManager.h"
#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "persistence/PlayerDataObject.h"
#include "puzzle/Random.h"

void CameraColorChanger::Awake() {
    if (beforeBeat) beforeBeatSubscription = beforeBeat->Subscribe([this] { TryChangeColor(); });
    TryChangeColor();
}

void CameraColorChanger::OnDestroy() {
    beforeBeatSubscription.Reset();
}

void CameraColorChanger::TryChangeColor() {
    if (!playerDataObject || colors.empty()) return;
    const std::int32_t gameCount = playerDataObject->Data().GameCount();
    if (gameCount == lastGameCount) return;
    lastGameCount = gameCount;
    const auto count = static_cast<std::int32_t>(colors.size());
    int id = Random::Range(0, count);
    // A single colour cannot change; drawing for another would never end.
    while (count > 1 && id == lastColorId) id = Random::Range(0, count);
    lastColorId = id;
    Engine::Running().Camera().backgroundColor = colors[static_cast<std::size_t>(id)];
}

std::vector<Color> CameraColorChanger::ReadColors(const std::filesystem::path& file) {
    const nlohmann::json doc = ColorManager::Schema().ReadFile(file);
    std::vector<Color> out;
    for (const auto& item : doc.at("cameraColors"))
        out.push_back(ColorJson::Parse(item.get<std::string>()));
    return out;
}

void CameraColorChanger::LoadFromAssets() {
    colors = ReadColors(AssetPath(ColorManager::DataFileName));
}
