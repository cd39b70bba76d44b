// The game's remote configuration client: fetches a JSON document of key -> text from a URL.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ads/IRemoteConfigService.h"

class PlayerPrefs;

// The URL is `http://host[:port]/path` or `file://path` (a relative path is inside the assets
// folder). Fetches run on a worker thread; activated values are kept in the preference store, so
// a later launch whose fetch fails still reads the values of the last good one.
class RemoteConfigClient final : public IRemoteConfigService {
public:
    struct Settings {
        std::string url;  // empty: the prerequisites are unavailable
        double connectTimeoutSeconds = 5;
        double readTimeoutSeconds = 5;
    };

    // Where the activated values live in the preference store, as one JSON object.
    static constexpr std::string_view StoreKey = "remote_config_active_values";

    // Reads data/remote_config_settings.json-style settings; a missing or malformed file (or
    // field) gives the default for it, so the game starts without remote values rather than not
    // at all.
    static Settings LoadSettings(const std::filesystem::path& file);

    // `store` must outlive the client. Main thread.
    RemoteConfigClient(Settings settings, PlayerPrefs& store);
    // Waits for a fetch in progress (bounded by the time-outs).
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void FetchAsync(std::chrono::seconds cacheAge, std::function<void(TaskStatus)> done) override;
    bool Activate() override;
    std::string GetValue(std::string_view key) const override;

    // Whether this build can fetch over HTTP.
    static bool SupportsHttp();

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    DependencyStatus Status() const;
    // Worker thread: the document's values, or nothing when the fetch failed.
    std::optional<Values> Fetch() const;
    void LoadStored();
    void Store();

    Settings settings_;
    PlayerPrefs& store_;
    Values active_;  // main thread

    std::mutex fetchedLock_;
    std::optional<Values> fetched_;  // the last good fetch, until activated
    std::optional<std::chrono::steady_clock::time_point> lastGoodFetch_;
    std::thread worker_;
};
