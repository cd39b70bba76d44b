#include "flow/PourStars.h"

#include "engine/AssetPath.h"
#include "flow/Entry.h"
#include "flow/LevelSpawner.h"
#include "flow/UndoManager.h"

const DataSchema& PourStars::Settings::Schema() {
    static const DataSchema schema{{"twoStarsWithin", DataRule::Number(1, 100)}};
    return schema;
}

PourStars::Settings PourStars::Settings::Read(const std::filesystem::path& file) {
    const nlohmann::json json = Schema().ReadFile(file);
    Settings settings;
    settings.twoStarsWithin = json.at("twoStarsWithin").get<double>();
    return settings;
}

PourStars::Settings PourStars::Settings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

int PourStars::Stars(std::int32_t pours, std::optional<std::int32_t> best,
                     const Settings& settings) {
    if (!best) return 0;
    if (pours <= *best) return MaxStars;
    if (static_cast<double>(pours) <= static_cast<double>(*best) * settings.twoStarsWithin)
        return 2;
    return 1;
}

std::optional<PourStars::Count> PourStars::OfCurrentLevel() {
    const Entry* entry = Entry::Instance();
    if (!entry || !entry->undoManager || !entry->levelSpawner) return std::nullopt;
    // The undo history holds exactly the pours that stand: an undo takes its pour out of it.
    return Count{static_cast<std::int32_t>(entry->undoManager->UndoSteps().size()),
                 entry->levelSpawner->CurrentBestPours()};
}
