// Shared pieces of the sound and vibration tests: a throw-away data folder, a playfield context
// whose preference store holds both settings, and an analytics recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "engine/PlayerPrefs.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/SoundManager.h"
#include "support/TempFolder.h"

namespace soundtest {

using TempFolder = testsupport::TempFolder;

// Both settings read from a fresh store of their own folder, as on a first launch. The fixture
// holds the playfield context a gameplay scene would hold.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        NewScene();
        Plume::AnalyticsClients::Install(analytics);
    }
    ~SettingsFixture() override { Plume::AnalyticsClients::Remove(*analytics); }

    // A new gameplay scene: its context reads both settings from the store afresh.
    void NewScene() {
        context.reset();
        context.emplace();
        context->preferences = &prefs;
    }

    // Names of the events sent so far.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.name);
        return names;
    }

    TempFolder folder;
    PlayerPrefs prefs{folder.path};
    std::shared_ptr<Plume::AnalyticsRecorder> analytics =
        std::make_shared<Plume::AnalyticsRecorder>();
    std::optional<PlayfieldContext> context;
};

}  // namespace soundtest
