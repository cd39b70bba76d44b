// The watersort program's analytics file: start-up events of a first and a later launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/JsonLinesAnalyticsClient.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Binary;

struct Line {
    std::string service;
    std::string name;
};

std::vector<Line> Read(const fs::path& file) {
    std::vector<Line> lines;
    for (const auto& json : Plume::JsonLinesAnalyticsClient::ReadEvents(file)) {
        lines.push_back(
            {json.at("service").get<std::string>(), json.at("name").get<std::string>()});
    }
    return lines;
}

int Count(const std::vector<Line>& lines, const std::string& name) {
    int count = 0;
    for (const Line& line : lines) count += line.name == name ? 1 : 0;
    return count;
}

TEST(AnalyticsStartupProcessTest, EachLaunchReportsItselfAndOnlyTheFirstAndSecondAddMore) {
    testsupport::TempFolder folder;
    const fs::path file = folder.path / "analytics.jsonl";
    const std::string command = Binary.string() + " --headless --frames 600 --data-dir " +
                                folder.path.string() + " > /dev/null 2> " +
                                (folder.path / "err.txt").string();
    std::vector<std::size_t> linesAfter;
    for (int launch = 1; launch <= 3; ++launch) {
        ASSERT_EQ(std::system(command.c_str()), 0) << "launch " << launch;
        linesAfter.push_back(Read(file).size());
    }
    const std::vector<Line> lines = Read(file);
    ASSERT_FALSE(lines.empty());
    // Every launch is reported to the social service; the file only grows.
    EXPECT_EQ(Count(lines, "fb_mobile_activate_app"), 2 * 3);
    EXPECT_LT(linesAfter[0], linesAfter[1]);
    EXPECT_LT(linesAfter[1], linesAfter[2]);
    // The first good fetch of the installation, and the second counted launch.
    EXPECT_EQ(Count(lines, "campaign_first_open"), 1);
    EXPECT_EQ(Count(lines, "open_2x"), 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].name == "campaign_first_open") {
            EXPECT_LT(i, linesAfter[0]);
        }
        if (lines[i].name == "open_2x") {
            EXPECT_GE(i, linesAfter[0]);
            EXPECT_LT(i, linesAfter[1]);
            EXPECT_EQ(lines[i].service, "facebook");
        }
    }
}

}  // namespace
