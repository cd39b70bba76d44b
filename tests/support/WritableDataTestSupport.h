// A small record type and a throw-away data folder for the writable data store's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/OrinLog.h"
#include "persistence/Bytes.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/WritableDataAsset.h"
#include "persistence/WritableDataManagerProvider.h"

namespace storetest {

namespace wd = Orin::Core::Architecture::WritableData;

// Field kinds the game's record uses: ints, a double, a float, strings, lists that may be absent.
struct TestRecord {
    static constexpr std::string_view ClassName = "TestRecord";
    std::int32_t level = 0;
    double coins = 0;
    float timeSpent = 0;
    std::int64_t stamp = -1;
    std::string name;
    std::optional<std::vector<bool>> states;

    bool operator==(const TestRecord&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const TestRecord& r) {
    j = nlohmann::ordered_json::object();
    j["level"] = r.level;
    j["coins"] = r.coins;
    j["timeSpent"] = r.timeSpent;
    j["stamp"] = r.stamp;
    j["name"] = r.name;
    j["states"] = r.states ? nlohmann::ordered_json(*r.states) : nlohmann::ordered_json(nullptr);
}

inline void from_json(const nlohmann::ordered_json& j, TestRecord& r) {
    if (j.contains("level")) j.at("level").get_to(r.level);
    if (j.contains("coins")) j.at("coins").get_to(r.coins);
    if (j.contains("timeSpent")) j.at("timeSpent").get_to(r.timeSpent);
    if (j.contains("stamp")) j.at("stamp").get_to(r.stamp);
    if (j.contains("name")) j.at("name").get_to(r.name);
    if (j.contains("states") && !j.at("states").is_null())
        r.states = j.at("states").get<std::vector<bool>>();
}

// Another class, to check that a file holding it is not taken for a TestRecord.
struct OtherRecord {
    static constexpr std::string_view ClassName = "OtherRecord";
    std::int32_t level = 0;
};
inline void to_json(nlohmann::ordered_json& j, const OtherRecord& r) {
    j = {{"level", r.level}};
}
inline void from_json(const nlohmann::ordered_json& j, OtherRecord& r) {
    j.at("level").get_to(r.level);
}

inline TestRecord SampleRecord(int n = 7) {
    TestRecord r;
    r.level = n;
    r.coins = 1234.5 + n;
    r.timeSpent = 0.1f * static_cast<float>(n);
    r.stamp = 638400000000000000LL + n;
    r.name = "Zoë " + std::to_string(n);
    r.states = std::vector<bool>{true, false, n % 2 == 0, true};
    return r;
}

using TestAsset = wd::WritableDataAsset<TestRecord>;

inline TestAsset::Settings StoreSettings(std::string key, wd::FileFormat format, bool encrypt,
                                         std::string password = "pw") {
    TestAsset::Settings settings;
    settings.key = std::move(key);
    settings.standAloneKey = settings.key;
    settings.fileFormat = format;
    settings.password = std::move(password);
    settings.encryptOnMobile = encrypt;
    return settings;
}

inline std::string FormatName(const ::testing::TestParamInfo<wd::FileFormat>& param) {
    return param.param == wd::FileFormat::Binary ? "Binary" : "JSON";
}

inline wd::Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return wd::Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& path, const wd::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Every test gets an empty data folder and a fresh store; log lines are captured.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ws_store_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        Orin::Core::OrinLog::SetSink([this](Orin::Core::LogLevel level, std::string_view line) {
            if (level == Orin::Core::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Orin::Core::OrinLog::SetSink({});
        wd::WritableDataManagerProvider::ResetManager();
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path File(const std::string& name) const { return folder / name; }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
};

}  // namespace storetest
