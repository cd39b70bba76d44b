// The local analytics client: one JSON line per event, appended across runs.
#include "analytics/JsonLinesAnalyticsClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "support/TempFolder.h"

namespace {

using Plume::AnalyticsEvent;
using Plume::AnalyticsParameter;
using Plume::JsonLinesAnalyticsClient;

using TempFolder = testsupport::TempFolder;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

AnalyticsEvent Numbered(int n) {
    return AnalyticsEvent::Firebase("level_start", {AnalyticsParameter::Int("n", n)});
}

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

// The client writes only into the data folder: a link in the file's place is refused, and so is
// anything that is not a plain file, before a byte is written anywhere.
TEST(JsonLinesAnalyticsClientTest, ALinkOrOtherThingInTheFilesPlaceIsRefusedUntouched) {
    TempFolder folder;
    const fs::path file = folder.path / "analytics.jsonl";
    const fs::path target = folder.path / "elsewhere.txt";
    struct Case {
        const char* name;
        void (*make)(const fs::path& file, const fs::path& target);
    };
    const Case cases[] = {
        {"a link to a file",
         [](const fs::path& f, const fs::path& t) {
             WriteAll(t, "keep\n");
             fs::create_symlink(t, f);
         }},
        {"a link to nothing",
         [](const fs::path& f, const fs::path& t) { fs::create_symlink(t, f); }},
        {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
        {"a pipe", [](const fs::path& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        fs::remove(target);
        c.make(file, target);
        const std::optional<std::string> before =
            fs::exists(target) ? std::optional(ReadAll(target)) : std::nullopt;
        try {
            JsonLinesAnalyticsClient client(folder.path);
            client.LogEvent(Numbered(1));
            ADD_FAILURE() << "wrote through " << c.name;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(fs::exists(target) ? std::optional(ReadAll(target)) : std::nullopt, before);
    }
}

// After a power cut the file can end in a line cut short or in zeros where the last lines were;
// the events before are kept, the next event starts a line of its own, and readers skip the
// damage.
TEST(JsonLinesAnalyticsClientTest, DamageLeftByAPowerCutCostsNoOtherEvent) {
    const std::string good = JsonLinesAnalyticsClient::ToJsonLine(Numbered(1)) + "\n";
    struct Case {
        const char* name;
        std::string left;
        std::vector<int> read;  // the "n" of every event read back
    };
    const Case cases[] = {
        {"whole lines", good, {1, 2}},
        {"zeros without an end", good + std::string(64, '\0'), {1, 2}},
        {"a line of zeros", good + std::string(64, '\0') + "\n", {1, 2}},
        {"zeros only", std::string(4096, '\0'), {2}},
        {"a line cut short", good + good.substr(0, good.size() / 2), {1, 2}},
        {"zeros then a line cut short", std::string(10, '\0') + good.substr(0, 20), {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteAll(folder.path / "analytics.jsonl", c.left);
        JsonLinesAnalyticsClient client(folder.path);
        client.LogEvent(Numbered(2));
        std::vector<int> read;
        for (const auto& event : JsonLinesAnalyticsClient::ReadEvents(client.Path()))
            read.push_back(event.at("parameters").at("n").get<int>());
        EXPECT_EQ(read, c.read);
        const std::string after = ReadAll(client.Path());
        EXPECT_EQ(after.substr(0, c.left.size()), c.left) << "what was there stays";
        EXPECT_EQ(after.substr(after.size() - good.size() - 1, 1), "\n");
    }
}

// Past its size the file becomes the old file (one kept) and a new one starts, across launches:
// the two together hold the latest events, in order, each line whole.
TEST(JsonLinesAnalyticsClientTest, TheFileIsBoundedAndKeepsOneOldFile) {
    TempFolder folder;
    const std::size_t lineBytes = JsonLinesAnalyticsClient::ToJsonLine(Numbered(10)).size() + 1;
    JsonLinesAnalyticsClient::Settings settings;
    settings.maxFileBytes = 5 * lineBytes;
    int next = 10;
    for (int launch = 0; launch < 3; ++launch) {
        JsonLinesAnalyticsClient client(folder.path, settings);
        for (int i = 0; i < 7; ++i) client.LogEvent(Numbered(next++));
    }
    const fs::path file = folder.path / "analytics.jsonl";
    const fs::path old = folder.path / "analytics.jsonl.1";
    EXPECT_LE(fs::file_size(file), settings.maxFileBytes);
    EXPECT_LE(fs::file_size(old), settings.maxFileBytes);
    std::vector<int> read;
    for (const fs::path& part : {old, file}) {
        const std::string bytes = ReadAll(part);
        EXPECT_EQ(bytes.back(), '\n');
        EXPECT_EQ(JsonLinesAnalyticsClient::ReadEvents(part).size(),
                  static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')))
            << "every line whole";
        for (const auto& event : JsonLinesAnalyticsClient::ReadEvents(part))
            read.push_back(event.at("parameters").at("n").get<int>());
    }
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), next - 1) << "the latest event is kept";
    EXPECT_GE(read.size(), 6u) << "more than the current file alone";
    for (std::size_t i = 1; i < read.size(); ++i) EXPECT_EQ(read[i], read[i - 1] + 1);
    EXPECT_FALSE(fs::exists(folder.path / "analytics.jsonl.2"));
}

TEST(JsonLinesAnalyticsClientTest, SettingsTakeTheirDefaultWhenUnusable) {
    TempFolder folder;
    const std::uint64_t fallback = JsonLinesAnalyticsClient::Settings{}.maxFileBytes;
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::uint64_t maxFileBytes;
    };
    const Case cases[] = {
        {"no file", std::nullopt, fallback},
        {"not JSON", "{max", fallback},
        {"zero", R"({"maxFileBytes": 0})", fallback},
        {"negative", R"({"maxFileBytes": -4})", fallback},
        {"text", R"({"maxFileBytes": "4MB"})", fallback},
        {"given", R"({"maxFileBytes": 1000})", 1000},
    };
    for (const Case& c : cases) {
        const fs::path file = folder.path / (std::string(c.name) + ".json");
        if (c.text) WriteAll(file, *c.text);
        EXPECT_EQ(JsonLinesAnalyticsClient::Settings::Load(file).maxFileBytes, c.maxFileBytes)
            << c.name;
    }
    EXPECT_GT(JsonLinesAnalyticsClient::Settings::FromAssets().maxFileBytes, 1024u * 1024u)
        << "the shipped limit keeps a good stretch of events";
}

// A save point flushes every installed client; one that fails is logged and the others still go.
TEST(JsonLinesAnalyticsClientTest, FlushingReachesEveryClientPastAFailingOne) {
    struct Counting final : Plume::IAnalyticsClient {
        void LogEvent(const AnalyticsEvent&) override {}
        void Flush() override {
            ++flushes;
            if (fail) throw std::runtime_error("disk gone");
        }
        int flushes = 0;
        bool fail = false;
    };
    auto failing = std::make_shared<Counting>();
    failing->fail = true;
    auto counting = std::make_shared<Counting>();
    Plume::AnalyticsClients::Clear();
    Plume::AnalyticsClients::Install(failing);
    Plume::AnalyticsClients::Install(counting);
    EXPECT_NO_THROW(Plume::AnalyticsClients::Flush());
    EXPECT_EQ(failing->flushes, 1);
    EXPECT_EQ(counting->flushes, 1);
    Plume::AnalyticsClients::Clear();

    TempFolder folder;
    JsonLinesAnalyticsClient client(folder.path);
    client.LogEvent(Numbered(1));
    EXPECT_NO_THROW(client.Flush());
}

}  // namespace
