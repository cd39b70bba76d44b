// The designer values of the scenes (data/scenes.json): scene list, frame rate, splash delay,
// save periods.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/AssetPath.h"

struct SceneSettings {
    std::string splashScene = "Splash";
    std::string gameplayScene = "GamePlay";
    int targetFps = 60;
    float splashDelaySeconds = 2;
    float mobileSaveInterval = 300;
    float standAloneSaveInterval = 10;

    static constexpr const char* FileName = "scenes.json";

    // A missing file or a missing or mistyped value throws, naming the file and the value.
    static SceneSettings Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error(file.string() + ": cannot open the scene settings");
        try {
            const nlohmann::json json = nlohmann::json::parse(in);
            SceneSettings s;
            const auto& scenes = json.at("scenes");
            if (!scenes.is_array() || scenes.size() != 2)
                throw std::runtime_error("\"scenes\" must list the splash and the gameplay scene");
            s.splashScene = scenes.at(0).get<std::string>();
            s.gameplayScene = scenes.at(1).get<std::string>();
            s.targetFps = json.at("targetFps").get<int>();
            s.splashDelaySeconds = json.at("splashDelaySeconds").get<float>();
            s.mobileSaveInterval = json.at("saveIntervalSeconds").at("mobile").get<float>();
            s.standAloneSaveInterval = json.at("saveIntervalSeconds").at("standAlone").get<float>();
            if (s.splashDelaySeconds < 0)
                throw std::runtime_error("\"splashDelaySeconds\" must be 0 or more");
            if (s.mobileSaveInterval <= 0 || s.standAloneSaveInterval <= 0)
                throw std::runtime_error("save intervals must be more than 0");
            return s;
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": " + e.what());
        }
    }
    static SceneSettings ReadFromAssets() { return Read(AssetPath(FileName)); }
};
