// Shared pieces of the sound and vibration tests: a throw-away data folder, a preference store
// installed for both settings, and an analytics recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "engine/PlayerPrefs.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/SoundManager.h"
#include "support/TempFolder.h"

namespace soundtest {

using TempFolder = testsupport::TempFolder;

// Both settings read from a fresh store of their own folder, as on a first launch.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        SoundManager::SetPreferenceStore(&prefs);
        DeviceVibration::SetPreferenceStore(&prefs);
        Plume::AnalyticsClients::Install(analytics);
    }
    ~SettingsFixture() override {
        Plume::AnalyticsClients::Remove(*analytics);
        SoundManager::SetPreferenceStore(nullptr);
        DeviceVibration::SetPreferenceStore(nullptr);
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
};

}  // namespace soundtest
