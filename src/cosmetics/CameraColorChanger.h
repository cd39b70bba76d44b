// Gives the camera's clear colour a new random colour for every new game, never the same twice.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"

class PlayerDataObject;

class CameraColorChanger : public Component {
public:
    // Set by the scene assembly, as for the colour manager.
    PlayerDataObject* playerDataObject = nullptr;
    Orin::Core::CallbackList<>* beforeBeat = nullptr;

    std::vector<Color> colors;

    int LastColorId() const { return lastColorId; }
    void TryChangeColor();

    // The "cameraColors" list of the palette file.
    static std::vector<Color> ReadColors(const std::filesystem::path& file);
    void LoadFromAssets();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int lastColorId = -1;
    std::int32_t lastGameCount = -1;
    Orin::Core::Subscription beforeBeatSubscription;
};
