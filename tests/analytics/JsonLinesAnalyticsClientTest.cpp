// The local analytics client: one JSON line per event, appended across runs.
#include "analytics/JsonLinesAnalyticsClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>
#include "support/TempFolder.h"

namespace {

using Plume::AnalyticsEvent;
using Plume::AnalyticsParameter;
using Plume::JsonLinesAnalyticsClient;

using TempFolder = testsupport::TempFolder;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(JsonLinesAnalyticsClientTest, AppendsOneParsableLinePerEventAcrossClients) {
    TempFolder folder;
    AnalyticsEvent first = AnalyticsEvent::Firebase(
        "rate_show", {AnalyticsParameter::Int("rate_impression", 3),
                      AnalyticsParameter::Text("rate_position", "GamePlay")});
    first.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1766498709042));
    AnalyticsEvent second = AnalyticsEvent::Facebook("complete_level", 1.0);
    {
        JsonLinesAnalyticsClient client(folder.path);
        client.LogEvent(first);
        // Readable at once, before the client goes away.
        EXPECT_EQ(Lines(client.Path()).size(), 1u);
    }
    JsonLinesAnalyticsClient client(folder.path);
    client.LogEvent(second);
    EXPECT_EQ(client.Path(), folder.path / "analytics.jsonl");

    const std::vector<std::string> lines = Lines(client.Path());
    ASSERT_EQ(lines.size(), 2u);
    const auto a = nlohmann::ordered_json::parse(lines[0]);
    const auto b = nlohmann::ordered_json::parse(lines[1]);
    const std::vector<std::string> order = {"service", "name", "parameters", "valueToSum", "time"};
    EXPECT_EQ(Keys(a), order);
    EXPECT_EQ(a["service"], "firebase");
    EXPECT_EQ(a["name"], "rate_show");
    EXPECT_EQ(Keys(a["parameters"]),
              (std::vector<std::string>{"rate_impression", "rate_position"}));
    EXPECT_TRUE(a["parameters"]["rate_impression"].is_number_integer());
    EXPECT_EQ(a["parameters"]["rate_impression"], 3);
    EXPECT_EQ(a["parameters"]["rate_position"], "GamePlay");
    EXPECT_TRUE(a["valueToSum"].is_null());
    EXPECT_EQ(a["time"], "2025-12-23T14:05:09.042Z");
    EXPECT_EQ(b["service"], "facebook");
    EXPECT_TRUE(b["parameters"].empty() && b["parameters"].is_object());
    EXPECT_EQ(b["valueToSum"], 1.0);
}

TEST(JsonLinesAnalyticsClientTest, TextThatIsNotUtf8StillMakesOneValidLine) {
    TempFolder folder;
    JsonLinesAnalyticsClient client(folder.path);
    client.LogEvent(AnalyticsEvent::Firebase(
        "screen_view_time", {AnalyticsParameter::Text("screen_name", "bad\xff\xfe\nname")}));
    const std::vector<std::string> lines = Lines(client.Path());
    ASSERT_EQ(lines.size(), 1u);
    const auto line = nlohmann::json::parse(lines[0]);
    // Invalid bytes become U+FFFD; the newline is escaped, so the line stays one line.
    EXPECT_EQ(line["parameters"]["screen_name"], "bad\xef\xbf\xbd\xef\xbf\xbd\nname");
}

TEST(JsonLinesAnalyticsClientTest, AFolderThatCannotBeOpenedIsNamedInTheError) {
    TempFolder folder;
    const std::filesystem::path missing = folder.path / "missing";
    try {
        JsonLinesAnalyticsClient client(missing);
        FAIL() << "opened a file in a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((missing / "analytics.jsonl").string()),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
