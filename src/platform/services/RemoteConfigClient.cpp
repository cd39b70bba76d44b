#include "platform/services/RemoteConfigClient.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/KeyRemoteConfig.h"
#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"
#include "framework/OrinLog.h"

#ifdef WS_HAS_CPP_HTTPLIB
#include <httplib.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include "platform/services/MainThreadTimer.h"
#endif

namespace {

using Values = RemoteConfigClient::Values;

constexpr std::string_view HttpScheme = "http://";
constexpr std::string_view HttpsScheme = "https://";
constexpr std::string_view FileScheme = "file://";
// How long quitting waits for a fetch that was told to stop before leaving it behind.
[[maybe_unused]] constexpr auto AbandonWait = std::chrono::milliseconds(250);

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The whole file, or nothing when it cannot be read, is larger than `maxBytes` or the fetch was
// called off meanwhile. An endless device or a huge file costs at most `maxBytes`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    const std::atomic<bool>* cancelled = nullptr) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[16 * 1024];
    while (in) {
        if (cancelled != nullptr && cancelled->load()) return std::nullopt;
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > maxBytes - text.size()) return std::nullopt;
        text.append(chunk, got);
    }
    if (in.bad() || !in.eof()) return std::nullopt;
    return text;
}

// Keeps the values of the known keys while the parser reads, so neither a huge document nor a
// deep one is ever built in memory. The service hands out every value as text: numbers and flags
// become their JSON spelling; null, lists and objects are not values, so those keys read as empty.
class DocumentReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    Values values;
    bool sawObject = false;

    bool null() override { return Scalar(std::nullopt); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(nlohmann::json(value).dump());
    }
    bool string(string_t& value) override { return Scalar(std::move(value)); }
    bool binary(binary_t&) override { return Scalar(std::nullopt); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& key) override {
        if (depth_ == 1) key_ = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // A value of the top object: kept when its key is known; a later one replaces it.
    bool Scalar(std::optional<std::string> text) {
        if (depth_ == 0) return false;  // the document itself must be an object
        if (depth_ == 1 && KeyRemoteConfig::IsKnown(key_)) {
            if (text)
                values[key_] = std::move(*text);
            else
                values.erase(key_);
        }
        return true;
    }
    bool Open(bool object) {
        if (depth_ == 0) {
            if (!object) return false;
            sawObject = true;
        } else if (depth_ == 1 && !Scalar(std::nullopt)) {
            return false;
        }
        return ++depth_ <= RemoteConfigClient::MaxNestingDepth;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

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

std::optional<std::size_t> ContentLength(const httplib::Response& response) {
    if (!response.has_header("Content-Length")) return std::nullopt;
    const std::string text = response.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return length;
}
#endif

}  // namespace

struct RemoteConfigClient::Shelf {
    std::mutex lock;
    std::optional<Values> fetched;
    std::optional<std::chrono::steady_clock::time_point> lastGoodFetch;
};

struct RemoteConfigClient::Job {
    Settings settings;
    std::filesystem::path file;  // a file:// document, resolved on the main thread
    std::shared_ptr<Shelf> shelf;
    std::chrono::steady_clock::time_point deadline;
    std::atomic<bool> cancelled{false};

    std::mutex lock;
    std::condition_variable changed;
    bool answered = false;
    int running = 2;  // the fetch and its deadline
    std::function<void(TaskStatus)> done;

#ifdef __EMSCRIPTEN__
    // The page's request and deadline, both on the main thread; the job keeps itself alive
    // through `self` while the request is out.
    emscripten_fetch_t* request = nullptr;
    MainThreadTimer::Id deadlineTimer = 0;
    std::shared_ptr<Job> self;

    void EndRequest() {
        if (request != nullptr) emscripten_fetch_close(request);  // also stops one in flight
        request = nullptr;
        MainThreadTimer::Cancel(deadlineTimer);
        self.reset();
    }
#endif

#ifdef WS_HAS_CPP_HTTPLIB
    // The request in flight, for the deadline to stop; its own lock, so that stopping (which may
    // wait for a connection attempt) never holds up the client.
    std::mutex httpLock;
    httplib::Client* http = nullptr;

    std::optional<std::string> HttpGet() {
        const std::string_view url = settings.url;
        const std::size_t schemeEnd = url.find("://") + 3;
        const std::size_t pathStart = url.find('/', schemeEnd);
        const std::string origin(url.substr(0, pathStart));
        const std::string path =
            pathStart == std::string_view::npos ? "/" : std::string(url.substr(pathStart));
        httplib::Client client(origin);
        SetTimeouts(client, settings);
        if (StartsWith(url, HttpsScheme)) {
            // Verified against the system's authorities unless the settings name others.
            client.enable_server_certificate_verification(true);
            if (!settings.caCertificateFile.empty())
                client.set_ca_cert_path(settings.caCertificateFile);
        }
        {
            std::lock_guard guard(httpLock);
            if (cancelled) return std::nullopt;
            http = &client;
        }
        const std::size_t maxBytes = settings.maxBodyBytes;
        std::string body;
        const httplib::Result result = client.Get(
            path, httplib::Headers{},
            [&](const httplib::Response& response) {
                // Only a whole OK answer counts; a body announced too large is not read at all.
                const std::optional<std::size_t> length = ContentLength(response);
                return response.status == 200 && !(length && *length > maxBytes) && !cancelled;
            },
            [&](const char* data, std::size_t length) {
                if (cancelled || length > maxBytes - body.size()) return false;
                body.append(data, length);
                return true;
            });
        {
            std::lock_guard guard(httpLock);
            http = nullptr;
        }
        if (!result || result->status != 200 || cancelled) return std::nullopt;
        return body;
    }
#endif
};

bool RemoteConfigClient::SupportsHttp() {
#if defined(WS_HAS_CPP_HTTPLIB) || defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

std::optional<Values> RemoteConfigClient::ParseDocument(std::string_view text) {
    DocumentReader reader;
    if (!nlohmann::json::sax_parse(text, &reader) || !reader.sawObject) return std::nullopt;
    return std::move(reader.values);
}

RemoteConfigClient::Settings RemoteConfigClient::LoadSettings(const std::filesystem::path& file) {
    Settings settings;
    const std::optional<std::string> text = ReadFile(file, 1024 * 1024);
    if (!text) return settings;
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return settings;
    if (auto it = json.find("url"); it != json.end() && it->is_string()) {
        settings.url = it->get<std::string>();
    }
    if (auto it = json.find("caCertificateFile"); it != json.end() && it->is_string()) {
        settings.caCertificateFile = it->get<std::string>();
    }
    // Beyond an hour a time-out is a slip of the keyboard, not a setting.
    auto seconds = [&json](const char* name, double& into) {
        if (auto it = json.find(name); it != json.end() && it->is_number() &&
                                       it->get<double>() > 0 && it->get<double>() <= 3600) {
            into = it->get<double>();
        }
    };
    seconds("connectTimeoutSeconds", settings.connectTimeoutSeconds);
    seconds("readTimeoutSeconds", settings.readTimeoutSeconds);
    seconds("overallTimeoutSeconds", settings.overallTimeoutSeconds);
    if (auto it = json.find("maxBodyBytes");
        it != json.end() && it->is_number_unsigned() && it->get<std::uint64_t>() > 0) {
        settings.maxBodyBytes = it->get<std::size_t>();
    }
    return settings;
}

RemoteConfigClient::RemoteConfigClient(Settings settings, PlayerPrefs& store)
    : settings_(std::move(settings)), store_(store), shelf_(std::make_shared<Shelf>()) {
    LoadStored();
}

RemoteConfigClient::~RemoteConfigClient() {
    Abandon();
}

void RemoteConfigClient::Abandon() {
    if (!job_) return;
#ifdef __EMSCRIPTEN__
    job_->cancelled = true;
    job_->answered = true;
    job_->done = nullptr;
    job_->EndRequest();
    job_.reset();
    return;
#else
    bool ended = false;
    {
        std::unique_lock lock(job_->lock);
        job_->cancelled = true;
        job_->answered = true;
        job_->done = nullptr;
        job_->changed.notify_all();  // the deadline thread stops the request
        ended = job_->changed.wait_for(lock, AbandonWait, [this] { return job_->running == 0; });
    }
    if (ended) {
        worker_.join();
        watchdog_.join();
    } else {
        // Blocked where nothing can reach it (a connection attempt, a pipe without a writer):
        // it holds its own job, so it can end whenever it will.
        worker_.detach();
        watchdog_.detach();
    }
    job_.reset();
#endif
}

IRemoteConfigService::DependencyStatus RemoteConfigClient::Status() const {
    if (settings_.url.empty()) return DependencyStatus::UnavailableMissing;
    if (StartsWith(settings_.url, FileScheme) && settings_.url.size() > FileScheme.size()) {
        return DependencyStatus::Available;
    }
    if ((StartsWith(settings_.url, HttpScheme) && settings_.url.size() > HttpScheme.size()) ||
        (StartsWith(settings_.url, HttpsScheme) && settings_.url.size() > HttpsScheme.size())) {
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
    if (job_) {
#ifdef __EMSCRIPTEN__
        // Nothing can wait on the page's only thread: the fetch in progress fails at once.
        Answer(*job_, std::nullopt);
#else
        // One fetch at a time: the one in progress answers by its deadline at the latest.
        {
            std::unique_lock lock(job_->lock);
            job_->changed.wait(lock, [this] { return job_->answered; });
        }
#endif
        Abandon();
    }
    {
        std::lock_guard lock(shelf_->lock);
        if (cacheAge > std::chrono::seconds::zero() && shelf_->lastGoodFetch &&
            std::chrono::steady_clock::now() - *shelf_->lastGoodFetch < cacheAge) {
            if (done) done(TaskStatus::Completed);
            return;
        }
    }
    if (Status() != DependencyStatus::Available) {
        if (done) done(TaskStatus::Faulted);
        return;
    }
    job_ = std::make_shared<Job>();
    job_->settings = settings_;
    job_->shelf = shelf_;
    job_->done = std::move(done);
    job_->deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(settings_.overallTimeoutSeconds));
    if (StartsWith(settings_.url, FileScheme)) {
        const std::filesystem::path path(settings_.url.substr(FileScheme.size()));
        job_->file = path.is_absolute() ? path : AssetsFolder() / path;
    }
#ifdef __EMSCRIPTEN__
    StartInPage(job_);
#else
    watchdog_ = std::thread(&RemoteConfigClient::RunDeadline, job_);
    worker_ = std::thread(&RemoteConfigClient::RunFetch, job_);
#endif
}

#ifdef __EMSCRIPTEN__
// The page's version of the two threads: a file of the packed data is read on a zero timer (so
// the answer still comes after FetchAsync returns), an http document through emscripten's fetch;
// the deadline is a timer. Whichever answers first wins, as with the threads.
void RemoteConfigClient::StartInPage(const std::shared_ptr<Job>& job) {
    job->self = job;
    job->deadlineTimer = MainThreadTimer::After(
        std::chrono::duration<double>(job->deadline - std::chrono::steady_clock::now()).count(),
        [raw = job.get()] {
            std::shared_ptr<Job> keep = raw->self;
            raw->cancelled = true;
            Answer(*raw, std::nullopt);
            raw->deadlineTimer = 0;
            raw->EndRequest();
        });
    if (!job->file.empty()) {
        MainThreadTimer::After(0, [weak = std::weak_ptr<Job>(job)] {
            const std::shared_ptr<Job> live = weak.lock();
            if (!live || live->cancelled) return;
            const std::optional<std::string> body =
                ReadFile(live->file, live->settings.maxBodyBytes, &live->cancelled);
            Answer(*live, body ? ParseDocument(*body) : std::nullopt);
            live->EndRequest();
        });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = job.get();
    attr.timeoutMSecs = static_cast<unsigned long>(job->settings.overallTimeoutSeconds * 1000);
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        Job& owner = *static_cast<Job*>(fetch->userData);
        std::shared_ptr<Job> keep = owner.self;
        std::optional<Values> values;
        // Only a whole OK answer within the size cap counts.
        if (fetch->status == 200 && fetch->numBytes <= owner.settings.maxBodyBytes &&
            !owner.cancelled)
            values = ParseDocument(
                std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
        Answer(owner, std::move(values));
        owner.EndRequest();
    };
    attr.onerror = [](emscripten_fetch_t* fetch) {
        Job& owner = *static_cast<Job*>(fetch->userData);
        std::shared_ptr<Job> keep = owner.self;
        Answer(owner, std::nullopt);
        owner.EndRequest();
    };
    job->request = emscripten_fetch(&attr, job->settings.url.c_str());
}
#endif

void RemoteConfigClient::RunFetch(const std::shared_ptr<Job>& job) {
    std::optional<std::string> body;
    if (!job->file.empty()) {
        body = ReadFile(job->file, job->settings.maxBodyBytes, &job->cancelled);
    }
#ifdef WS_HAS_CPP_HTTPLIB
    else {
        body = job->HttpGet();
    }
#endif
    // A document that is not a JSON object is a failed fetch, not an empty configuration.
    Answer(*job, body && !job->cancelled ? ParseDocument(*body) : std::nullopt);
    std::lock_guard lock(job->lock);
    --job->running;
    job->changed.notify_all();
}

void RemoteConfigClient::RunDeadline(const std::shared_ptr<Job>& job) {
    bool stop = false;
    {
        std::unique_lock lock(job->lock);
        job->changed.wait_until(lock, job->deadline,
                                [&] { return job->answered || job->cancelled; });
        stop = !job->answered || job->cancelled;
        if (stop) job->cancelled = true;
    }
    if (stop) {
#ifdef WS_HAS_CPP_HTTPLIB
        // Shuts the socket down, which ends a read that is waiting for the next byte.
        std::lock_guard guard(job->httpLock);
        if (job->http != nullptr) job->http->stop();
#endif
    }
    Answer(*job, std::nullopt);
    std::lock_guard lock(job->lock);
    --job->running;
    job->changed.notify_all();
}

void RemoteConfigClient::Answer(Job& job, std::optional<Values> values) {
    std::lock_guard lock(job.lock);
    if (job.answered) return;
    job.answered = true;
    const bool good = values.has_value();
    if (good) {
        std::lock_guard shelfLock(job.shelf->lock);
        job.shelf->fetched = std::move(values);
        job.shelf->lastGoodFetch = std::chrono::steady_clock::now();
    }
    // Told under the lock, so an abandoning client knows no report is still on its way.
    if (job.done) job.done(good ? TaskStatus::Completed : TaskStatus::Faulted);
    job.done = nullptr;
    job.changed.notify_all();
}

bool RemoteConfigClient::Activate() {
    std::optional<Values> fetched;
    {
        std::lock_guard lock(shelf_->lock);
        fetched = std::exchange(shelf_->fetched, std::nullopt);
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
    if (!store_.HasKey(StoreKey)) return;
    const std::string text = store_.GetString(StoreKey);
    // Older versions kept whatever the service sent: keep the known keys only, or nothing of a
    // value no fetch could have brought.
    std::optional<Values> values;
    if (text.size() <= settings_.maxBodyBytes) values = ParseDocument(text);
    if (values) active_ = std::move(*values);
    if (!values) {
        store_.DeleteKey(StoreKey);
        store_.Save();
        Orin::Core::OrinLog::LogWarning("dropped the stored remote values: unreadable");
    } else if (nlohmann::json(active_).dump() != text) {
        Store();
    }
}

void RemoteConfigClient::Store() {
    store_.SetString(StoreKey, nlohmann::json(active_).dump());
    // At once rather than at the next pause: the values are for the next launch. Off the frame
    // (the save writer); a failure is logged and the values stay pending for the next save.
    store_.TrySave();
}
