// An analytics client that appends each event as one JSON line to a file in the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "analytics/IAnalyticsClient.h"

namespace Plume {

// Stands in for the outside services: a user or a test can read exactly what would be sent.
// Each line is written with a single append and reaches the file before LogEvent returns.
class JsonLinesAnalyticsClient final : public IAnalyticsClient {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    // Opens (creating when missing) `FileName` in `dataFolder` for appending; throws
    // std::runtime_error naming the file when it cannot.
    explicit JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder);
    ~JsonLinesAnalyticsClient() override;
    JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
    JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

    // Throws std::runtime_error naming the file when the line cannot be written.
    void LogEvent(const AnalyticsEvent& event) override;

    const std::filesystem::path& Path() const { return path_; }

    // The line for one event, without its newline:
    // {"service":..,"name":..,"parameters":{..},"valueToSum":..|null,"time":"..Z"}
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace Plume
