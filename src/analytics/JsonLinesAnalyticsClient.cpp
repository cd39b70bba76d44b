#include "analytics/JsonLinesAnalyticsClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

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

}  // namespace

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder)
    : path_(dataFolder / FileName) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw std::runtime_error(path_.string() +
                                 ": cannot open for appending: " + std::strerror(errno));
    }
}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
    if (fd_ >= 0) ::close(fd_);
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
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(path_.string() +
                                     ": cannot append an event: " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace Plume
