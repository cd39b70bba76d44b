#include "platform/services/RemoteConfigClient.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"

#ifdef WS_HAS_CPP_HTTPLIB
#include <httplib.h>
#endif

namespace {

constexpr std::string_view HttpScheme = "http://";
constexpr std::string_view FileScheme = "file://";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The service hands out every value as text: numbers and flags become their JSON spelling;
// null, lists and objects are not values, so those keys read as empty.
std::optional<std::map<std::string, std::string, std::less<>>> ParseDocument(
    std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            values[key] = value.dump();
        }
    }
    return values;
}

#ifdef WS_HAS_CPP_HTTPLIB
template <class Client>
void SetTimeouts(Client& client, const RemoteConfigClient::Settings& settings) {
    auto split = [](double seconds) {
        const auto micros = static_cast<long long>(seconds * 1e6);
        return std::pair<time_t, time_t>(static_cast<time_t>(micros / 1000000),
                                         static_cast<time_t>(micros % 1000000));
    };
    const auto [connectSec, connectUsec] = split(settings.connectTimeoutSeconds);
    const auto [readSec, readUsec] = split(settings.readTimeoutSeconds);
    client.set_connection_timeout(connectSec, connectUsec);
    client.set_read_timeout(readSec, readUsec);
    client.set_write_timeout(readSec, readUsec);
}

std::optional<std::string> HttpGet(const RemoteConfigClient::Settings& settings) {
    const std::string_view url = settings.url;
    const std::size_t pathStart = url.find('/', HttpScheme.size());
    const std::string origin(url.substr(0, pathStart));
    const std::string path =
        pathStart == std::string_view::npos ? "/" : std::string(url.substr(pathStart));
    httplib::Client client(origin);
    SetTimeouts(client, settings);
    const httplib::Result result = client.Get(path);
    if (!result || result->status != 200) return std::nullopt;
    return result->body;
}
#endif

}  // namespace

bool RemoteConfigClient::SupportsHttp() {
#ifdef WS_HAS_CPP_HTTPLIB
    return true;
#else
    return false;
#endif
}

RemoteConfigClient::Settings RemoteConfigClient::LoadSettings(const std::filesystem::path& file) {
    Settings settings;
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return settings;
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return settings;
    if (auto it = json.find("url"); it != json.end() && it->is_string()) {
        settings.url = it->get<std::string>();
    }
    auto seconds = [&json](const char* name, double& into) {
        if (auto it = json.find(name);
            it != json.end() && it->is_number() && it->get<double>() > 0) {
            into = it->get<double>();
        }
    };
    seconds("connectTimeoutSeconds", settings.connectTimeoutSeconds);
    seconds("readTimeoutSeconds", settings.readTimeoutSeconds);
    return settings;
}

RemoteConfigClient::RemoteConfigClient(Settings settings, PlayerPrefs& store)
    : settings_(std::move(settings)), store_(store) {
    LoadStored();
}

RemoteConfigClient::~RemoteConfigClient() {
    if (worker_.joinable()) worker_.join();
}

IRemoteConfigService::DependencyStatus RemoteConfigClient::Status() const {
    if (settings_.url.empty()) return DependencyStatus::UnavailableMissing;
    if (StartsWith(settings_.url, FileScheme) && settings_.url.size() > FileScheme.size()) {
        return DependencyStatus::Available;
    }
    if (StartsWith(settings_.url, HttpScheme) && settings_.url.size() > HttpScheme.size()) {
        return SupportsHttp() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    }
    return DependencyStatus::UnavailableInvalid;
}

void RemoteConfigClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Nothing here can be repaired: the answer is known at once.
    if (done) done(Status());
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds cacheAge,
                                    std::function<void(TaskStatus)> done) {
    if (worker_.joinable()) worker_.join();  // one fetch at a time
    {
        std::lock_guard lock(fetchedLock_);
        if (cacheAge > std::chrono::seconds::zero() && lastGoodFetch_ &&
            std::chrono::steady_clock::now() - *lastGoodFetch_ < cacheAge) {
            if (done) done(TaskStatus::Completed);
            return;
        }
    }
    worker_ = std::thread([this, done = std::move(done)] {
        std::optional<Values> values =
            Status() == DependencyStatus::Available ? Fetch() : std::nullopt;
        const bool good = values.has_value();
        {
            std::lock_guard lock(fetchedLock_);
            if (good) {
                fetched_ = std::move(values);
                lastGoodFetch_ = std::chrono::steady_clock::now();
            }
        }
        if (done) done(good ? TaskStatus::Completed : TaskStatus::Faulted);
    });
}

std::optional<RemoteConfigClient::Values> RemoteConfigClient::Fetch() const {
    std::optional<std::string> body;
    if (StartsWith(settings_.url, FileScheme)) {
        const std::filesystem::path path(settings_.url.substr(FileScheme.size()));
        body = ReadFile(path.is_absolute() ? path : AssetsFolder() / path);
    }
#ifdef WS_HAS_CPP_HTTPLIB
    else {
        body = HttpGet(settings_);
    }
#endif
    if (!body) return std::nullopt;
    // A document that is not a JSON object is a failed fetch, not an empty configuration.
    return ParseDocument(*body);
}

bool RemoteConfigClient::Activate() {
    std::optional<Values> fetched;
    {
        std::lock_guard lock(fetchedLock_);
        fetched = std::exchange(fetched_, std::nullopt);
    }
    if (!fetched) return false;
    active_ = std::move(*fetched);
    Store();
    return true;
}

std::string RemoteConfigClient::GetValue(std::string_view key) const {
    const auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

void RemoteConfigClient::LoadStored() {
    const std::string text = store_.GetString(StoreKey);
    if (text.empty()) return;
    if (std::optional<Values> values = ParseDocument(text)) active_ = std::move(*values);
}

void RemoteConfigClient::Store() {
    store_.SetString(StoreKey, nlohmann::json(active_).dump());
    // At once rather than at the next pause: the values are for the next launch.
    store_.Save();
}
