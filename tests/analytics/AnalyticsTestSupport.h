// Shared pieces of the analytics tests: a scratch data folder, a save store for the counters,
// a recorder installed as the only analytics client, and event lookups.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/ISocialSdk.h"
#include "analytics/KeyLogEvent.h"
#include "persistence/SaveStore.h"
#include "support/TempFolder.h"

namespace analytics_test {

using TempFolder = testsupport::TempFolder;

// A social SDK that is ready when told and hands its events to the analytics clients.
class FakeSocialSdk final : public ISocialSdk {
public:
    bool ready = false;
    int initCalls = 0;
    int activations = 0;

    bool IsInitialized() const override { return ready; }
    void Init(InitDelegate, HideUnityDelegate) override { ++initCalls; }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                     const std::vector<Plume::AnalyticsParameter>& parameters) override {
        Plume::AnalyticsClients::Send(
            Plume::AnalyticsEvent::Facebook(std::string(name), valueToSum, parameters));
    }
};

// Each test starts as a fresh installation in a fresh process.
class AnalyticsStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Plume::AnalyticsClients::Clear();
        Plume::AnalyticsClients::Install(recorder);
        Plume::Analytics::SetSocialSdk(nullptr);
        Plume::Analytics::ClearCache();
        FirebaseLogEvent::ResetRunState();
        store = std::make_unique<SaveStore>(folder.path);
        KeyLogEvent::SetStore(store.get());
    }
    void TearDown() override {
        KeyLogEvent::SetStore(nullptr);
        Plume::Analytics::SetSocialSdk(nullptr);
        Plume::Analytics::ClearCache();
        Plume::AnalyticsClients::Clear();
    }

    // The next launch of the same installation: run state is gone, stored keys stay.
    void Relaunch() {
        FirebaseLogEvent::ResetRunState();
        KeyLogEvent::SetStore(nullptr);
        store = std::make_unique<SaveStore>(folder.path);
        KeyLogEvent::SetStore(store.get());
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : recorder->Events()) names.push_back(event.name);
        return names;
    }

    TempFolder folder;
    std::unique_ptr<SaveStore> store;
    std::shared_ptr<Plume::AnalyticsRecorder> recorder =
        std::make_shared<Plume::AnalyticsRecorder>();
};

}  // namespace analytics_test
