// The local remote configuration client: settings, prerequisites, file and HTTP fetches, storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "config/FirebaseRemoteConfig.h"
#include "config/ValueRemoteConfig.h"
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
        : Launch(data, RemoteConfigClient::Settings{url, 2, 2}) {}
    Launch(const fs::path& data, RemoteConfigClient::Settings settings)
        : prefs(data), client(std::move(settings), prefs) {}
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
        double overall = 10;
        std::size_t maxBody = 1024 * 1024;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "", 5},
        {"not JSON", "{url:", "", 5},
        {"a list", "[\"file://a.json\"]", "", 5},
        {"wrong types", R"({"url": 3, "connectTimeoutSeconds": "fast"})", "", 5},
        {"non-positive time-out", R"({"url": "file://a.json", "connectTimeoutSeconds": 0})",
         "file://a.json", 5},
        {"all given",
         R"({"url": "http://h/x", "connectTimeoutSeconds": 1.5, "overallTimeoutSeconds": 4,
             "maxBodyBytes": 2048})",
         "http://h/x", 1.5, 4, 2048},
        {"unusable limits",
         R"({"url": "file://a.json", "connectTimeoutSeconds": 1e300, "overallTimeoutSeconds": -1,
             "maxBodyBytes": -5})",
         "file://a.json", 5},
        {"a fractional size", R"({"maxBodyBytes": 10.5, "overallTimeoutSeconds": "soon"})", "", 5},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / (std::string(c.name) + ".json");
        if (c.text) WriteText(file, *c.text);
        const RemoteConfigClient::Settings settings = RemoteConfigClient::LoadSettings(file);
        EXPECT_EQ(settings.url, c.url) << c.name;
        EXPECT_DOUBLE_EQ(settings.connectTimeoutSeconds, c.connect) << c.name;
        EXPECT_DOUBLE_EQ(settings.overallTimeoutSeconds, c.overall) << c.name;
        EXPECT_EQ(settings.maxBodyBytes, c.maxBody) << c.name;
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
        {"https://127.0.0.1:9/config.json",
         RemoteConfigClient::SupportsHttp() ? Status::Available : Status::UnavailableOther},
        {"https://", Status::UnavailableInvalid},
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
    WriteText(assets / "doc.json", R"({"speed_water": "abc", "move_speed": 7,
        "lif_up_factor": 5.5, "android_active_more_game": true, "rotation_speed": null,
        "max_rotation_speed": [1], "level_start_rate": {"a": "1"}, "distance_show_rate": "3",
        "distance_show_rate": [2]})");
    Launch launch(data, "file://doc.json");
    ASSERT_EQ(FetchAndActivate(launch.client), Task::Completed);
    const std::map<std::string, std::string> expected = {
        {"speed_water", "abc"},      {"move_speed", "7"},
        {"lif_up_factor", "5.5"},    {"android_active_more_game", "true"},
        {"rotation_speed", ""},      {"max_rotation_speed", ""},
        {"level_start_rate", ""},    {"distance_show_rate", ""},  // the later one counts
        {"giving_gif_up_factor", ""}};
    for (const auto& [key, text] : expected) EXPECT_EQ(launch.client.GetValue(key), text) << key;
}

// Only the game's own keys are kept: whatever else a document carries is neither read nor stored.
TEST_F(RemoteConfigClientFiles, KeysTheGameDoesNotKnowAreDropped) {
    WriteText(assets / "doc.json", R"({"move_speed": "60", "text": "abc", "padding": ")" +
                                       std::string(10000, 'x') + R"(", "nested": {"a": [1]}})");
    {
        Launch launch(data, "file://doc.json");
        ASSERT_EQ(FetchAndActivate(launch.client), Task::Completed);
        EXPECT_EQ(launch.client.GetValue("move_speed"), "60");
        for (const char* key : {"text", "padding", "nested"})
            EXPECT_EQ(launch.client.GetValue(key), "") << key;
    }
    PlayerPrefs prefs(data);
    const std::string stored = prefs.GetString(RemoteConfigClient::StoreKey);
    EXPECT_TRUE(stored == R"({"move_speed":"60"})") << stored.size() << " bytes stored";
}

// What an earlier version stored whole is cut down to the known keys, or dropped, at launch.
TEST_F(RemoteConfigClientFiles, StoredValuesAreCutToTheKnownKeysAtLaunch) {
    struct Case {
        const char* name;
        std::string stored;
        std::string moveSpeed;
        std::optional<std::string> after;  // nothing: no stored value any more
    };
    const std::string huge = R"({"move_speed": "60", "x": ")" + std::string(3 << 20, 'x') + "\"}";
    const Case cases[] = {
        {"known keys only", R"({"move_speed":"60"})", "60", R"({"move_speed":"60"})"},
        {"unknown keys", R"({"move_speed": "60", "junk": "junk"})", "60", R"({"move_speed":"60"})"},
        {"larger than any fetch", huge, "", std::nullopt},
        {"not JSON", "move_speed=60", "", std::nullopt},
        {"nested too deep", "{\"x\": " + std::string(100, '[') + std::string(100, ']') + "}", "",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshFolder("stored");
        {
            PlayerPrefs prefs(folder);
            prefs.SetString(RemoteConfigClient::StoreKey, c.stored);
            prefs.Save();
        }
        {
            Launch launch(folder, "file://doc.json");
            EXPECT_EQ(launch.client.GetValue("move_speed"), c.moveSpeed);
        }
        PlayerPrefs prefs(folder);
        ASSERT_EQ(prefs.HasKey(RemoteConfigClient::StoreKey), c.after.has_value());
        const std::string stored = prefs.GetString(RemoteConfigClient::StoreKey);
        EXPECT_TRUE(stored == c.after.value_or("")) << stored.substr(0, 80);
    }
}

// A document's size and nesting are bounded, whatever the source hands out.
TEST_F(RemoteConfigClientFiles, DocumentsBeyondTheLimitsFailTheFetch) {
    constexpr std::size_t Cap = 64 * 1024;
    const std::string head = R"({"move_speed": "60", "x": ")";
    auto padded = [&](std::size_t size) {
        return head + std::string(size - head.size() - 2, 'x') + "\"}";
    };
    auto nested = [](int depth) {
        return R"({"move_speed": "60", "x": )" + std::string(depth, '[') + std::string(depth, ']') +
               "}";
    };
    fs::create_directories(assets / "folder.json");
    struct Case {
        const char* name;
        std::string url;
        std::optional<std::string> text;
        Task outcome;
    };
    const Case cases[] = {
        {"exactly the cap", "file://doc.json", padded(Cap), Task::Completed},
        {"one byte over the cap", "file://doc.json", padded(Cap + 1), Task::Faulted},
        {"a megabyte over", "file://doc.json", padded(Cap + (1 << 20)), Task::Faulted},
        {"nested a little", "file://doc.json", nested(3), Task::Completed},
        {"nested too deeply", "file://doc.json", nested(1000), Task::Faulted},
        {"a list nested too deeply", "file://doc.json", std::string(100000, '['), Task::Faulted},
        {"an endless device", "file:///dev/zero", std::nullopt, Task::Faulted},
        {"a folder", "file://folder.json", std::nullopt, Task::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) WriteText(assets / "doc.json", *c.text);
        RemoteConfigClient::Settings settings{c.url, 2, 2};
        settings.maxBodyBytes = Cap;
        Launch launch(FreshFolder("limits"), settings);
        EXPECT_EQ(FetchAndActivate(launch.client), c.outcome);
        EXPECT_EQ(launch.client.GetValue("move_speed"), c.outcome == Task::Completed ? "60" : "");
    }
}

// Opening a pipe nobody writes to blocks in the system; the deadline still ends the fetch, and
// quitting leaves the blocked read behind without waiting for it.
TEST_F(RemoteConfigClientFiles, APipeWithoutAWriterFailsAtTheDeadlineAndDoesNotHoldUpQuitting) {
    const fs::path pipe = assets / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Lets the blocked reader go, so nothing is left behind once the test is over.
    auto release = [&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    };
    RemoteConfigClient::Settings settings{"file://pipe.json", 2, 2};
    settings.overallTimeoutSeconds = 0.3;
    auto launch = std::make_unique<Launch>(data, settings);
    auto ended = std::make_shared<std::promise<Task>>();
    launch->client.FetchAsync(std::chrono::seconds::zero(),
                              [ended](Task t) { ended->set_value(t); });
    auto outcome = ended->get_future();
    const bool answered = outcome.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(answered) << "the fetch outlived its deadline";
    if (answered) {
        EXPECT_EQ(outcome.get(), Task::Faulted);
    }

    auto quit = std::async(std::launch::async, [&] { launch.reset(); });
    const bool quitAtOnce = quit.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release();
    quit.wait();
    EXPECT_TRUE(quitAtOnce) << "quitting waited for the blocked read";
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

// A real HTTP server on loopback, on a port of its own choosing. Besides the document it serves
// a body that trickles (one byte every 100 ms, for at most TrickleBytes bytes) and large ones.
class LoopbackServer {
public:
    static constexpr int TrickleBytes = 300;
    static constexpr std::size_t LargeBytes = 256 * 1024;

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
        const std::string large =
            R"({"move_speed": "60", "x": ")" + std::string(LargeBytes, 'x') + "\"}";
        server_.Get("/large.json", [large](const httplib::Request&, httplib::Response& response) {
            response.set_content(large, "application/json");
        });
        // The same without a length announced: only counting what arrives can stop it.
        server_.Get(
            "/large-chunked.json", [large](const httplib::Request&, httplib::Response& response) {
                response.set_chunked_content_provider(
                    "application/json", [large](std::size_t offset, httplib::DataSink& sink) {
                        if (offset >= large.size()) {
                            sink.done();
                            return true;
                        }
                        return sink.write(large.data() + offset,
                                          std::min<std::size_t>(4096, large.size() - offset));
                    });
            });
        server_.Get("/deep.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"move_speed": "60", "x": )" + std::string(5000, '[') +
                                     std::string(5000, ']') + "}",
                                 "application/json");
        });
        server_.Get("/trickle.json", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                    return Trickle(offset, sink);
                });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        // A stop before the accept loop has begun would be lost.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path = "/remote_config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

    // Bytes of the trickle sent so far.
    int Trickled() {
        std::lock_guard lock(lock_);
        return trickled_;
    }
    // Waits (up to 20 s) until the trickle has sent `bytes`; false when it did not.
    bool WaitTrickled(int bytes) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return trickled_ >= bytes; });
    }
    // Waits (up to 20 s) until the trickle found its reader gone; false when it did not.
    bool WaitReaderGone() {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return readerGone_; });
    }

private:
    bool Trickle(std::size_t offset, httplib::DataSink& sink) {
        if (offset == 0) return sink.write(R"({"move_speed": "60")", 19);
        std::unique_lock lock(lock_);
        if (trickled_ >= TrickleBytes || stopping_) {
            lock.unlock();
            sink.write("}", 1);
            sink.done();
            return true;
        }
        changed_.wait_for(lock, std::chrono::milliseconds(100), [&] { return stopping_; });
        lock.unlock();
        const bool written = sink.is_writable() && sink.write(" ", 1);
        lock.lock();
        if (written) {
            ++trickled_;
        } else {
            readerGone_ = true;
        }
        changed_.notify_all();
        return written;
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool stopping_ = false;
    int trickled_ = 0;
    bool readerGone_ = false;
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
// The overall deadline ends a body that keeps arriving, however slowly.
TEST(RemoteConfigClientHttp, ATricklingBodyFailsAtTheDeadline) {
    LoopbackServer server("{}");
    RemoteConfigClient::Settings settings{server.Url("/trickle.json"), 2, 30};
    settings.overallTimeoutSeconds = 0.5;
    Launch launch(FreshFolder("trickle"), settings);
    auto ended = std::make_shared<std::promise<Task>>();
    launch.client.FetchAsync(std::chrono::seconds::zero(),
                             [ended](Task t) { ended->set_value(t); });
    auto outcome = ended->get_future();
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the fetch went on past its deadline";
    EXPECT_EQ(outcome.get(), Task::Faulted);
    EXPECT_LT(server.Trickled(), LoopbackServer::TrickleBytes)
        << "ended by the body, not the deadline";
    EXPECT_FALSE(launch.client.Activate());
    EXPECT_TRUE(server.WaitReaderGone()) << "the request was left running";
}

// Quitting in the middle of a fetch neither waits for its end nor hears from it afterwards.
TEST(RemoteConfigClientHttp, QuittingDuringAFetchStopsItAtOnce) {
    LoopbackServer server("{}");
    RemoteConfigClient::Settings settings{server.Url("/trickle.json"), 2, 60};
    settings.overallTimeoutSeconds = 600;
    auto told = std::make_shared<std::atomic<int>>(0);
    {
        Launch launch(FreshFolder("quit"), settings);
        launch.client.FetchAsync(std::chrono::seconds::zero(), [told](Task) { ++*told; });
        ASSERT_TRUE(server.WaitTrickled(2));
    }
    EXPECT_LT(server.Trickled(), LoopbackServer::TrickleBytes) << "quitting waited for the body";
    EXPECT_TRUE(server.WaitReaderGone()) << "the request was left running";
    EXPECT_EQ(*told, 0) << "a client that has gone is told nothing";
}

TEST(RemoteConfigClientHttp, BodiesBeyondTheLimitsFailTheFetch) {
    LoopbackServer server("{}");
    struct Case {
        std::string path;
        std::size_t maxBodyBytes;
        Task outcome;
    };
    const Case cases[] = {
        {"/large.json", LoopbackServer::LargeBytes * 2, Task::Completed},
        {"/large.json", LoopbackServer::LargeBytes / 4, Task::Faulted},
        {"/large-chunked.json", LoopbackServer::LargeBytes * 2, Task::Completed},
        {"/large-chunked.json", LoopbackServer::LargeBytes / 4, Task::Faulted},
        {"/deep.json", LoopbackServer::LargeBytes, Task::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " under " + std::to_string(c.maxBodyBytes));
        RemoteConfigClient::Settings settings{server.Url(c.path), 2, 2};
        settings.maxBodyBytes = c.maxBodyBytes;
        Launch launch(FreshFolder("http_limits"), settings);
        EXPECT_EQ(FetchAndActivate(launch.client), c.outcome);
        EXPECT_EQ(launch.client.GetValue("move_speed"), c.outcome == Task::Completed ? "60" : "");
    }
}
// A certificate and its key made for this run by the openssl command line, for `names` (the
// subjectAltName entries), signed by itself.
struct TestCertificate {
    TestCertificate(const fs::path& folder, const std::string& names)
        : cert(folder / "cert.pem"), key(folder / "key.pem") {
        fs::create_directories(folder);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=watersort-test"
            " -addext subjectAltName=" +
            names + " -keyout '" + key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
        made = std::system(command.c_str()) == 0 && fs::exists(cert) && fs::exists(key);
    }
    fs::path cert;
    fs::path key;
    bool made = false;
};

// An https server on loopback with that certificate, serving one document.
class LoopbackHttpsServer {
public:
    LoopbackHttpsServer(const TestCertificate& certificate, const std::string& document)
        : server_(certificate.cert.c_str(), certificate.key.c_str()) {
        server_.Get("/remote_config.json",
                    [document](const httplib::Request&, httplib::Response& response) {
                        response.set_content(document, "application/json");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackHttpsServer() {
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;
    bool Valid() const { return server_.is_valid() && port_ > 0; }
    std::string Url() const {
        return "https://127.0.0.1:" + std::to_string(port_) + "/remote_config.json";
    }

private:
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
};

// An https page can only fetch https: the desktop client speaks it too, and trusts a server
// only with a certificate for its name from an authority it trusts.
TEST(RemoteConfigClientHttps, OnlyAVerifiedServerIsBelieved) {
    const fs::path folder = FreshFolder("https_certs");
    const TestCertificate right(folder / "right", "IP:127.0.0.1");
    const TestCertificate wrongName(folder / "wrong", "DNS:other.invalid");
    ASSERT_TRUE(right.made && wrongName.made) << "the openssl command line made no certificate";
    struct Case {
        const char* name;
        const TestCertificate& served;
        std::string trust;  // empty: the system's authorities
        Task outcome;
    };
    const Case cases[] = {
        {"trusted, for this address", right, right.cert.string(), Task::Completed},
        {"not trusted", right, "", Task::Faulted},
        {"trusted, for another name", wrongName, wrongName.cert.string(), Task::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpsServer server(c.served, R"({"speed_water": "7.5"})");
        ASSERT_TRUE(server.Valid());
        RemoteConfigClient::Settings settings{server.Url(), 2, 2};
        settings.caCertificateFile = c.trust;
        Launch launch(FreshFolder("https_case"), settings);
        EXPECT_EQ(CheckOf(launch.client), Status::Available);
        EXPECT_EQ(FetchAndActivate(launch.client), c.outcome);
        EXPECT_EQ(launch.client.GetValue("speed_water"), c.outcome == Task::Completed ? "7.5" : "");
    }
    fs::remove_all(folder);
}

TEST(RemoteConfigClientSettings, TheCertificatesToTrustAreASetting) {
    const fs::path folder = FreshFolder("https_settings");
    WriteText(folder / "settings.json",
              R"({"url": "https://127.0.0.1:9/c.json", "caCertificateFile": "/etc/ws/ca.pem"})");
    const RemoteConfigClient::Settings settings =
        RemoteConfigClient::LoadSettings(folder / "settings.json");
    EXPECT_EQ(settings.url, "https://127.0.0.1:9/c.json");
    EXPECT_EQ(settings.caCertificateFile, "/etc/ws/ca.pem");
    fs::remove_all(folder);
}
#endif

}  // namespace
