// An analytics client that appends each event as one JSON line to a file in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/IAnalyticsClient.h"

namespace Plume {

// Stands in for the outside services: a user or a test can read exactly what would be sent.
// Each line is written with a single append and reaches the file before LogEvent returns; Flush
// makes it survive a power cut. The file is bounded: past `maxFileBytes` it becomes
// `FileName` + ".1" (replacing the one before) and a new file starts.
class JsonLinesAnalyticsClient final : public IAnalyticsClient {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view OldFileSuffix = ".1";

    struct Settings {
        std::uint64_t maxFileBytes = 4 * 1024 * 1024;

        static constexpr std::string_view FileName = "analytics.json";
        // {"maxFileBytes": n}; a missing or malformed file (or field) gives the default.
        static Settings Load(const std::filesystem::path& file);
        static Settings FromAssets();
    };

    // Opens (creating when missing) `FileName` in `dataFolder` for appending, never through a
    // symbolic link; throws std::runtime_error naming the file when it cannot.
    explicit JsonLinesAnalyticsClient(const std::filesystem::path& dataFolder,
                                      Settings settings = Settings::FromAssets());
    ~JsonLinesAnalyticsClient() override;
    JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
    JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

    // Throws std::runtime_error naming the file when the line cannot be written.
    void LogEvent(const AnalyticsEvent& event) override;
    // Puts what was written on the disk; throws std::runtime_error naming the file on failure.
    void Flush() override;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path OldPath() const;

    // The line for one event, without its newline:
    // {"service":..,"name":..,"parameters":{..},"valueToSum":..|null,"time":"..Z"}
    static std::string ToJsonLine(const AnalyticsEvent& event);

    // The events of a file written by this client, oldest first. A damaged line (cut short, or
    // the zeros a power cut can leave) is skipped, as is a file that cannot be read.
    static std::vector<nlohmann::ordered_json> ReadEvents(const std::filesystem::path& file);

private:
    void Open();
    void Append(std::string_view bytes);
    void Rotate();

    std::filesystem::path path_;
    Settings settings_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace Plume
