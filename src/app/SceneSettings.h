// The designer values of the scenes (data/scenes.json): scene list, frame rate, splash delay,
// save periods.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/AssetPath.h"
#include "engine/DataSchema.h"

struct SceneSettings {
    std::string splashScene = "Splash";
    std::string gameplayScene = "GamePlay";
    int targetFps = 60;
    float splashDelaySeconds = 2;
    float mobileSaveInterval = 300;
    float standAloneSaveInterval = 10;

    static constexpr const char* FileName = "scenes.json";

    // The splash and the gameplay scene, by name; frame rate, splash delay and save periods.
    static const DataSchema& Schema() {
        static const DataSchema schema{
            {"scenes", DataRule::List(2, 2).Where(
                           "must name two different scenes",
                           [](const nlohmann::json& names) { return names[0] != names[1]; })},
            {"scenes[]", DataRule::Text(1, 64)},
            {"targetFps", DataRule::Integer(15, 240)},
            {"splashDelaySeconds", DataRule::Number(0, 30)},
            {"saveIntervalSeconds", DataRule::Object()},
            {"saveIntervalSeconds.mobile", DataRule::Number(1, 86400)},
            {"saveIntervalSeconds.standAlone", DataRule::Number(1, 86400)},
        };
        return schema;
    }

    // A missing file or a missing, mistyped or out-of-range value throws, naming the file and
    // the value.
    static SceneSettings Read(const std::filesystem::path& file) {
        const nlohmann::json json = Schema().ReadFile(file);
        SceneSettings s;
        s.splashScene = json.at("scenes").at(0).get<std::string>();
        s.gameplayScene = json.at("scenes").at(1).get<std::string>();
        s.targetFps = json.at("targetFps").get<int>();
        s.splashDelaySeconds = json.at("splashDelaySeconds").get<float>();
        s.mobileSaveInterval = json.at("saveIntervalSeconds").at("mobile").get<float>();
        s.standAloneSaveInterval = json.at("saveIntervalSeconds").at("standAlone").get<float>();
        return s;
    }
    static SceneSettings ReadFromAssets() { return Read(AssetPath(FileName)); }
};
