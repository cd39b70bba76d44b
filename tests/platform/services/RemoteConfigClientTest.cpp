// The local remote configuration client: settings, prerequisites, file and HTTP fetches, storage.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/FirebaseRemoteConfig.h"
#include "ads/ValueRemoteConfig.h"
#include "engine/AssetPath.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/services/RemoteConfigClient.h"

#ifdef WS_HAS_CPP_HTTPLIB
#include <httplib.h>
#endif

namespace {

namespace fs = std::filesystem;
using Status = IRemoteConfigService::DependencyStatus;
using Task = IRemoteConfigService::TaskStatus;
using State = FirebaseRemoteConfig::StateRemoteConfig;

fs::path FreshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("ws_remote_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

Status CheckOf(RemoteConfigClient& client) {
    std::optional<Status> status;
    client.CheckAndFixDependenciesAsync([&](Status s) { status = s; });
    EXPECT_TRUE(status.has_value());
    return status.value_or(Status::UnavailableOther);
}

// Runs one fetch to its end and activates what it brought.
Task FetchAndActivate(RemoteConfigClient& client) {
    std::promise<Task> ended;
    client.FetchAsync(std::chrono::seconds::zero(), [&](Task t) { ended.set_value(t); });
    const Task outcome = ended.get_future().get();
    EXPECT_EQ(client.Activate(), outcome == Task::Completed);
    return outcome;
}

// A launch: the preference store and a client over it, both gone at the end of the launch.
struct Launch {
    Launch(const fs::path& data, const std::string& url)
        : prefs(data), client(RemoteConfigClient::Settings{url, 2, 2}, prefs) {}
    PlayerPrefs prefs;
    RemoteConfigClient client;
};

// Points the assets folder at a folder of the test's own while alive.
class AssetsOverride {
public:
    explicit AssetsOverride(const fs::path& folder) {
        ::setenv("WATERSORT_ASSETS_DIR", folder.c_str(), 1);
    }
    ~AssetsOverride() { ::unsetenv("WATERSORT_ASSETS_DIR"); }
    AssetsOverride(const AssetsOverride&) = delete;
    AssetsOverride& operator=(const AssetsOverride&) = delete;
};

TEST(RemoteConfigClientSettings, ShippedSettingsFetchTheShippedDocument) {
    const RemoteConfigClient::Settings settings =
        RemoteConfigClient::LoadSettings(AssetPath("remote_config_settings.json"));
    ASSERT_FALSE(settings.url.empty());
    Launch launch(FreshFolder("shipped"), settings.url);
    ASSERT_EQ(CheckOf(launch.client), Status::Available);
    ASSERT_EQ(FetchAndActivate(launch.client), Task::Completed);

    std::ifstream in(AssetPath("remote_config.json"));
    const nlohmann::json document = nlohmann::json::parse(in);
    ASSERT_FALSE(document.empty());
    for (const auto& [key, value] : document.items()) {
        EXPECT_EQ(launch.client.GetValue(key), value.get<std::string>()) << key;
    }
}

TEST(RemoteConfigClientSettings, UnreadableSettingsGiveNoUrlAndDefaultTimeouts) {
    const fs::path folder = FreshFolder("settings");
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file
        std::string url;
        double connect;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "", 5},
        {"not JSON", "{url:", "", 5},
        {"a list", "[\"file://a.json\"]", "", 5},
        {"wrong types", R"({"url": 3, "connectTimeoutSeconds": "fast"})", "", 5},
        {"non-positive time-out", R"({"url": "file://a.json", "connectTimeoutSeconds": 0})",
         "file://a.json", 5},
        {"all given", R"({"url": "http://h/x", "connectTimeoutSeconds": 1.5})", "http://h/x", 1.5},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".json");
        if (c.text) WriteText(file, *c.text);
        const RemoteConfigClient::Settings settings = RemoteConfigClient::LoadSettings(file);
        EXPECT_EQ(settings.url, c.url) << c.name;
        EXPECT_DOUBLE_EQ(settings.connectTimeoutSeconds, c.connect) << c.name;
    }
}

TEST(RemoteConfigClientPrerequisites, FollowTheConfiguredUrl) {
    const fs::path data = FreshFolder("prereq");
    struct Case {
        std::string url;
        Status status;
    };
    const Case cases[] = {
        {"", Status::UnavailableMissing},
        {"ftp://example/config.json", Status::UnavailableInvalid},
        {"file://", Status::UnavailableInvalid},
        {"remote_config.json", Status::UnavailableInvalid},
        {"file://remote_config.json", Status::Available},
        {"http://127.0.0.1:9/config.json",
         RemoteConfigClient::SupportsHttp() ? Status::Available : Status::UnavailableOther},
    };
    for (const Case& c : cases) {
        Launch launch(data, c.url);
        EXPECT_EQ(CheckOf(launch.client), c.status) << "'" << c.url << "'";
    }
}

// Files of the test's own assets folder, fetched by relative file:// URLs.
class RemoteConfigClientFiles : public ::testing::Test {
protected:
    fs::path assets = FreshFolder("assets");
    fs::path data = FreshFolder("data");
    AssetsOverride useAssets{assets};
};

TEST_F(RemoteConfigClientFiles, DocumentsThatAreNotAnObjectFailTheFetch) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"missing", std::nullopt}, {"empty", ""},        {"not JSON", "move_speed = 60"},
        {"a list", "[1, 2]"},      {"a text", "\"60\""}, {"cut short", R"({"move_speed": "6)"},
    };
    for (const Case& c : cases) {
        fs::remove(assets / "doc.json");
        if (c.text) WriteText(assets / "doc.json", *c.text);
        Launch launch(data, "file://doc.json");
        EXPECT_EQ(FetchAndActivate(launch.client), Task::Faulted) << c.name;
        EXPECT_EQ(launch.client.GetValue("move_speed"), "") << c.name;
    }
}

TEST_F(RemoteConfigClientFiles, ValuesOfOtherTypesReadAsTheirTextOrNothing) {
    WriteText(assets / "doc.json", R"({"text": "abc", "int": 7, "float": 5.5, "flag": true,
        "none": null, "list": [1], "object": {"a": "1"}})");
    Launch launch(data, "file://doc.json");
    ASSERT_EQ(FetchAndActivate(launch.client), Task::Completed);
    const std::map<std::string, std::string> expected = {
        {"text", "abc"}, {"int", "7"}, {"float", "5.5"}, {"flag", "true"},
        {"none", ""},    {"list", ""}, {"object", ""},   {"absent", ""}};
    for (const auto& [key, text] : expected) EXPECT_EQ(launch.client.GetValue(key), text) << key;
}

TEST_F(RemoteConfigClientFiles, LaterLaunchesReadTheLastGoodDocument) {
    WriteText(assets / "doc.json", R"({"move_speed": "60", "speed_water": "4"})");
    {
        Launch first(data, "file://doc.json");
        EXPECT_EQ(first.client.GetValue("move_speed"), "") << "nothing stored yet";
        ASSERT_EQ(FetchAndActivate(first.client), Task::Completed);
    }
    WriteText(assets / "doc.json", R"({"move_speed": "70"})");
    {
        Launch changed(data, "file://doc.json");
        EXPECT_EQ(changed.client.GetValue("move_speed"), "60") << "until the fetch activates";
        ASSERT_EQ(FetchAndActivate(changed.client), Task::Completed);
        EXPECT_EQ(changed.client.GetValue("move_speed"), "70");
        EXPECT_EQ(changed.client.GetValue("speed_water"), "") << "activation replaces, not merges";
    }
    WriteText(assets / "doc.json", "not JSON");
    {
        Launch broken(data, "file://doc.json");
        ASSERT_EQ(FetchAndActivate(broken.client), Task::Faulted);
        EXPECT_EQ(broken.client.GetValue("move_speed"), "70");
    }
    fs::remove(assets / "doc.json");
    Launch offline(data, "file://doc.json");
    ASSERT_EQ(FetchAndActivate(offline.client), Task::Faulted);
    EXPECT_EQ(offline.client.GetValue("move_speed"), "70");
}

TEST_F(RemoteConfigClientFiles, AFetchIsNotActiveUntilActivated) {
    WriteText(assets / "doc.json", R"({"move_speed": "60"})");
    Launch launch(data, "file://doc.json");
    std::promise<Task> ended;
    launch.client.FetchAsync(std::chrono::seconds::zero(), [&](Task t) { ended.set_value(t); });
    ASSERT_EQ(ended.get_future().get(), Task::Completed);
    EXPECT_EQ(launch.client.GetValue("move_speed"), "");
    EXPECT_TRUE(launch.client.Activate());
    EXPECT_EQ(launch.client.GetValue("move_speed"), "60");
    EXPECT_FALSE(launch.client.Activate()) << "nothing new to activate";
    EXPECT_EQ(launch.client.GetValue("move_speed"), "60");
}

TEST_F(RemoteConfigClientFiles, OnlyACacheAgeAboveZeroReusesTheLastGoodFetch) {
    WriteText(assets / "doc.json", R"({"move_speed": "60"})");
    Launch launch(data, "file://doc.json");
    ASSERT_EQ(FetchAndActivate(launch.client), Task::Completed);
    fs::remove(assets / "doc.json");
    auto fetch = [&](std::chrono::seconds cacheAge) {
        std::promise<Task> ended;
        launch.client.FetchAsync(cacheAge, [&](Task t) { ended.set_value(t); });
        return ended.get_future().get();
    };
    EXPECT_EQ(fetch(std::chrono::hours(1)), Task::Completed) << "young enough: no new fetch";
    EXPECT_EQ(fetch(std::chrono::seconds::zero()), Task::Faulted) << "zero always asks the source";
    EXPECT_EQ(launch.client.GetValue("move_speed"), "60");
}

// Whole launches (the fetch client over the local client on the headless clock) and the loopback
// peer: built where the HTTP library is.
#ifdef WS_HAS_CPP_HTTPLIB

class Services : public Component {};

struct AdPolicy {
    int durationShowInterFromInter = 0, durationShowInterFromVideo = 0, numLevelStartShowInter = 0;
    void SetDurationShowInterFromInter(int v) { durationShowInterFromInter = v; }
    void SetDurationShowInterFromVideo(int v) { durationShowInterFromVideo = v; }
    void SetNumLevelStartShowInter(int v) { numLevelStartShowInter = v; }
};

class RemoteConfigLaunch : public ::testing::Test {
protected:
    void SetUp() override { ValueRemoteConfig::ResetToInitial(); }
    void TearDown() override { ValueRemoteConfig::ResetToInitial(); }

    // Starts a launch and runs frames until the fetch has ended; gives the frames it took the
    // values to land after that (or -1 when they did not within a second).
    int RunLaunch(const std::string& url) {
        launch = std::make_unique<Launch>(data, url);
        host = &harness.ActiveScene().Create("Services").Add<Services>();
        remote = std::make_unique<FirebaseRemoteConfig>(launch->client, *host);
        host->StartRoutine(remote->GetAdPolicyValues(ads));
        // The fetch runs on a worker in real time; frames wait for it without moving the clock
        // ahead of it by much.
        const bool ended = harness.RunUntil(
            [&] {
                if (remote->State() != State::WaitingConfig) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            10000);
        EXPECT_TRUE(ended) << "the fetch never ended";
        int frames = 0;
        while (ads.numLevelStartShowInter == 0 && frames < 60) {
            harness.RunFrames(1);
            ++frames;
        }
        return ads.numLevelStartShowInter == 0 ? -1 : frames;
    }

    fs::path data = FreshFolder("launch");
    HeadlessHarness harness;
    Services* host = nullptr;
    AdPolicy ads;
    std::unique_ptr<Launch> launch;
    std::unique_ptr<FirebaseRemoteConfig> remote;  // goes before the client it uses
};

TEST_F(RemoteConfigLaunch, AMissingDocumentFailsAndEveryValueFallsBack) {
    const fs::path assets = FreshFolder("launch_assets");
    AssetsOverride useAssets(assets);
    EXPECT_GE(RunLaunch("file://remote_config.json"), 0);
    EXPECT_EQ(remote->State(), State::Fail);
    EXPECT_EQ(ads.durationShowInterFromInter, 20);
    EXPECT_EQ(ads.durationShowInterFromVideo, 30);
    EXPECT_EQ(ads.numLevelStartShowInter, 4);
    EXPECT_EQ(ValueRemoteConfig::moveSpeed, 50);
}

// A real HTTP server on loopback, on a port of its own choosing.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string body) {
        server_.Get("/remote_config.json",
                    [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
                        response.set_content(body, "application/json");
                    });
        // A server error that still carries a document: the document must not count.
        server_.Get("/broken.json", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content(R"({"speed_water": "1"})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Stop() {
        if (!thread_.joinable()) return;
        // A stop before the accept loop has begun would be lost.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path = "/remote_config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

TEST_F(RemoteConfigLaunch, AServedValueLandsWithinOnePollOfTheFetch) {
    LoopbackServer server(R"({"num_level_start_show_inter": "7", "move_speed": "65"})");
    ASSERT_GT(server.Port(), 0);
    const int frames = RunLaunch(server.Url());
    EXPECT_EQ(remote->State(), State::Complete);
    // 100 ms is six frames of the headless clock; one more for where in the frame each lands.
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(ads.numLevelStartShowInter, 7);
    EXPECT_EQ(ValueRemoteConfig::moveSpeed, 65);
    EXPECT_EQ(ads.durationShowInterFromInter, 20) << "not served: fallback";
}

TEST_F(RemoteConfigLaunch, AStoppedServerFailsAndFallsBack) {
    LoopbackServer server("{}");
    server.Stop();
    EXPECT_GE(RunLaunch(server.Url()), 0);
    EXPECT_EQ(remote->State(), State::Fail);
    EXPECT_EQ(ads.numLevelStartShowInter, 4);
    EXPECT_EQ(ValueRemoteConfig::moveSpeed, 50);
    EXPECT_EQ(ValueRemoteConfig::rotationSpeed, 250);
}

TEST(RemoteConfigClientHttp, OnlyAnOkAnswerWithAnObjectCompletes) {
    LoopbackServer server(R"({"speed_water": "6.5"})");
    struct Case {
        std::string url;
        Task outcome;
        std::string speedWater;
    };
    const Case cases[] = {
        {server.Url(), Task::Completed, "6.5"},
        {server.Url("/missing.json"), Task::Faulted, ""},
        {server.Url("/broken.json"), Task::Faulted, ""},
    };
    for (const Case& c : cases) {
        Launch launch(FreshFolder("http_case"), c.url);
        EXPECT_EQ(FetchAndActivate(launch.client), c.outcome) << c.url;
        EXPECT_EQ(launch.client.GetValue("speed_water"), c.speedWater) << c.url;
    }
}
#endif

}  // namespace
