#include "analytics/JsonLinesAnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"

namespace Plume {
namespace {

// UTC with milliseconds, e.g. 2026-12-23T14:05:09.042Z.
std::string IsoTime(std::chrono::system_clock::time_point time) {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(ms);
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>((ms - seconds).count()));
    return text;
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

JsonLinesAnalyticsClient::Settings JsonLinesAnalyticsClient::Settings::Load(
    const std::filesystem::path& file) {
    Settings settings;
    std::ifstream in(file);
    if (!in) return settings;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return settings;
    if (auto it = json.find("maxFileBytes");
        it != json.end() && it->is_number_unsigned() && it->get<std::uint64_t>() > 0) {
        settings.maxFileBytes = it->get<std::uint64_t>();
    }
    return settings;
}

JsonLinesAnalyticsClient::Settings JsonLinesAnalyticsClient::Settings::FromAssets() {
    return Load(AssetPath(FileName));
}

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder,
                                                   Settings settings)
    : path_(dataFolder / FileName), settings_(settings) {
    Open();
}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path JsonLinesAnalyticsClient::OldPath() const {
    return path_.string() + std::string(OldFileSuffix);
}

void JsonLinesAnalyticsClient::Open() {
    // Never through a link: the data folder is the only place this client writes to. Not
    // blocking, so that a pipe in its place fails rather than hangs.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0644);
    if (fd_ < 0) Fail(path_, "cannot open for appending");
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EINVAL;
        Fail(path_, "cannot open for appending: not a plain file");
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    // A power cut can leave the last line without its end, or zeros where it was: the next
    // event starts on a line of its own.
    char last = '\n';
    if (size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n')
        Append("\n");
}

void JsonLinesAnalyticsClient::Append(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path_, "cannot append an event");
        }
        written += static_cast<std::size_t>(n);
    }
    size_ += bytes.size();
}

void JsonLinesAnalyticsClient::Rotate() {
    // The old file keeps the last stretch of events; what it held before goes.
    if (::rename(path_.c_str(), OldPath().c_str()) != 0) Fail(path_, "cannot start a new file");
    ::close(fd_);
    fd_ = -1;
    Open();
}

std::string JsonLinesAnalyticsClient::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["service"] = event.service;
    line["name"] = event.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
    }
    line["parameters"] = std::move(parameters);
    line["valueToSum"] = event.valueToSum ? nlohmann::ordered_json(*event.valueToSum)
                                          : nlohmann::ordered_json(nullptr);
    line["time"] = IsoTime(event.time);
    // Text that is not UTF-8 must not cost the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalyticsClient::LogEvent(const AnalyticsEvent& event) {
    const std::string line = ToJsonLine(event) + '\n';
    if (size_ > 0 && size_ + line.size() > settings_.maxFileBytes) Rotate();
    Append(line);
}

void JsonLinesAnalyticsClient::Flush() {
    if (::fdatasync(fd_) != 0) Fail(path_, "cannot flush the events");
}

std::vector<nlohmann::ordered_json> JsonLinesAnalyticsClient::ReadEvents(
    const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Zeros a power cut left before a line may share it with the line written next.
        const std::size_t start = line.find_first_not_of('\0');
        if (start == std::string::npos) continue;
        auto event = nlohmann::ordered_json::parse(
            line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), nullptr, false);
        if (!event.is_discarded() && event.is_object()) events.push_back(std::move(event));
    }
    return events;
}

}  // namespace Plume
