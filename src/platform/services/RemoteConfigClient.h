// The game's remote configuration client: fetches a JSON document of key -> text from a URL.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "config/IRemoteConfigService.h"

class PlayerPrefs;

// The URL is `http://host[:port]/path` or `file://path` (a relative path is inside the assets
// folder). Fetches run on a worker thread (in the browser: emscripten's fetch and a main-thread
// timer for the deadline); activated values are kept in the preference store, so
// a later launch whose fetch fails still reads the values of the last good one. Only the keys the
// game knows are kept, a document larger than `maxBodyBytes` or nested deeper than a few levels
// fails the fetch, and a fetch that has not ended by `overallTimeoutSeconds` fails.
class RemoteConfigClient final : public IRemoteConfigService {
public:
    struct Settings {
        std::string url;  // empty: the prerequisites are unavailable
        double connectTimeoutSeconds = 5;
        double readTimeoutSeconds = 5;
        double overallTimeoutSeconds = 10;
        std::size_t maxBodyBytes = 1024 * 1024;
        // https: the certificates (PEM) to trust instead of the system's; the server's
        // certificate and name are always checked.
        std::string caCertificateFile = {};
    };

    // Where the activated values live in the preference store, as one JSON object.
    static constexpr std::string_view StoreKey = "remote_config_active_values";
    // A document is a flat object of key -> text; deeper nesting is refused before it costs.
    static constexpr int MaxNestingDepth = 8;

    // Reads data/remote_config_settings.json-style settings; a missing or malformed file (or
    // field) gives the default for it, so the game starts without remote values rather than not
    // at all.
    static Settings LoadSettings(const std::filesystem::path& file);

    // `store` must outlive the client. Main thread.
    RemoteConfigClient(Settings settings, PlayerPrefs& store);
    // Never waits for a fetch in progress longer than a moment: the fetch is stopped and, if it
    // has not ended by then, left to end on its own without reporting or touching the client.
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void FetchAsync(std::chrono::seconds cacheAge, std::function<void(TaskStatus)> done) override;
    bool Activate() override;
    std::string GetValue(std::string_view key) const override;

    // Whether this build can fetch over HTTP and HTTPS.
    static bool SupportsHttp();

    using Values = std::map<std::string, std::string, std::less<>>;
    // The known keys' values of a document, or nothing when it is not a JSON object, is nested
    // too deeply or breaks off.
    static std::optional<Values> ParseDocument(std::string_view text);

private:
    // What the fetch threads and the client share: the threads hold these, never the client.
    struct Shelf;  // the last good fetch, until activated
    struct Job;    // one fetch: its settings, outcome and the callback to tell

    // The fetch threads' work; neither touches the client.
    static void RunFetch(const std::shared_ptr<Job>& job);
    static void RunDeadline(const std::shared_ptr<Job>& job);
    // Reports the outcome once: the first of the fetch, the deadline and the abandonment wins.
    static void Answer(Job& job, std::optional<Values> values);

    DependencyStatus Status() const;
    void LoadStored();
    void Store();
    // Lets the fetch in progress go: it reports nothing and is waited for only a moment.
    void Abandon();
#ifdef __EMSCRIPTEN__
    static void StartInPage(const std::shared_ptr<Job>& job);
#endif

    Settings settings_;
    PlayerPrefs& store_;
    Values active_;  // main thread

    std::shared_ptr<Shelf> shelf_;
    std::shared_ptr<Job> job_;  // the last fetch started
#ifndef __EMSCRIPTEN__
    std::thread worker_;
    std::thread watchdog_;
#endif
};
