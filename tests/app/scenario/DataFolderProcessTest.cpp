// The watersort program on a broken designer data folder (WATERSORT_ASSETS_DIR at a copy of data/
// with one fault): it stops at once with one line and status 1, never a blank game that runs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/DataFolderRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using datafolderrun::Finished;
using datafolderrun::Json;
using datafolderrun::Mutate;
using datafolderrun::RunGame;
using datafolderrun::RunProgram;

// Runs the game and the tool as whole programs on a private copy of data/ and judges them by exit
// status, standard output and standard error. SetUp gives each test an intact copy and an empty
// save folder; a test then damages a file, launches the program through RunGame or RunProgram and
// compares the Finished result. Tests that loop over a table of faults copy the folder afresh for
// each one, so one fault cannot hide another.
class DataFolderProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(WS_SOURCE_DIR) / "data", assets, fs::copy_options::recursive);
        fs::create_directories(saves);
    }

    testsupport::TempFolder root;
    // Members are initialised in the order they are declared, so root has to stay above the two
    // paths built from it.
    const fs::path assets = root.path / "assets";
    const fs::path saves = root.path / "saves";
};

TEST_F(DataFolderProcessTest, TheShippedDataReachesTheGameplayScene) {
    // The splash takes 120 frames, so 130 leave about ten for the gameplay scene.
    const Finished run = RunGame(assets, {"--headless", "--frames", "130", "--data-dir", saves});
    ASSERT_TRUE(run.exited) << "still running at the deadline";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("startup: "), std::string::npos) << run.out;
}

struct Fault {
    const char* file;
    const char* pointer;
    std::optional<Json> value;  // nothing: the member is removed
    std::string keyAndRule;
};

TEST_F(DataFolderProcessTest, ABrokenFileStopsTheStartWithOneLine) {
    // -2147483649 is one below the smallest 32-bit integer: narrowed before the check, it would
    // wrap to 2147483647 and the message would show the wrong number. 1e308 is still a finite
    // double, but far beyond a float.
    const Fault faults[] = {
        {"layout.json", "/tube/segmentCount", Json(-2147483649LL),
         "tube.segmentCount: must be a whole number from 4 to 16, not -2147483649"},
        {"tube_skins.json", "/tubeSkins/3/width", Json(1e308),
         "tubeSkins[3].width: must be a number from 0.3 to 2, not 1e+308"},
        {"skin_art.json", "/skins/tube_round/tint", Json(7),
         "skins.tube_round.tint: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not 7"},
        {"palette.json", "/obstacleColor", std::nullopt,
         "obstacleColor: is missing; it must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"ads.json", "/reachability", Json("wifi"),
         "reachability: must be one of \"auto\", \"offline\", \"lan\", \"carrier\", not \"wifi\""},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.file) + fault.pointer);
        // Copying without an overwrite option fails on files that already exist, so the folder
        // with the previous fault goes first.
        fs::remove_all(assets);
        fs::copy(fs::path(WS_SOURCE_DIR) / "data", assets, fs::copy_options::recursive);
        Mutate(assets / fault.file, fault.pointer, fault.value);
        const Finished run = RunGame(assets, {"--headless", "--frames", "5", "--data-dir", saves});
        ASSERT_TRUE(run.exited) << "still running at the deadline";
        EXPECT_EQ(run.status, 1);
        // The whole text is compared, so a second line fails too.
        EXPECT_EQ(run.err,
                  "watersort: " + (assets / fault.file).string() + ": " + fault.keyAndRule + "\n");
        EXPECT_EQ(run.out, "") << "no scene ran";
    }
}

TEST_F(DataFolderProcessTest, AFileThatIsNotJsonOrIsGoneStopsTheStartWithOneLine) {
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the game starts.
    std::ofstream(assets / "themes.json") << "{\"themes\": [";
    Finished run = RunGame(assets, {"--headless", "--frames", "5", "--data-dir", saves});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    // rfind from position 0 matches only at the start; what the parser adds after the line number
    // is left open.
    EXPECT_EQ(run.err.rfind("watersort: " + (assets / "themes.json").string() +
                                ": is not valid JSON: parse error at line 1",
                            0),
              0u)
        << run.err;
    // The first line end has to be the last character. Empty text would pass this on its own, as
    // npos equals 0 - 1, but it fails the prefix check above.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;

    // With themes.json whole again, the missing levels.json is the only fault left.
    fs::copy_file(fs::path(WS_SOURCE_DIR) / "data" / "themes.json", assets / "themes.json",
                  fs::copy_options::overwrite_existing);
    fs::remove(assets / "levels.json");
    run = RunGame(assets, {"--headless", "--frames", "5", "--data-dir", saves});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "watersort: " + (assets / "levels.json").string() +
                           ": cannot be read: No such file or directory\n");
}

// A file broken after the start-up check, while the splash shows: the gameplay scene cannot be
// built, and the program ends with the cause instead of running a blank game.
TEST_F(DataFolderProcessTest, AGameplaySceneThatFailsToBuildEndsTheProgram) {
    // No --frames: real time, so the splash lasts its 2 s and the gameplay scene follows.
    const Finished run = RunGame(assets, {"--headless", "--data-dir", saves}, [&] {
        // The first scene has been built once the analytics log exists.
        if (!fs::exists(saves / "analytics.jsonl")) return false;
        // The palette is read in full before it is opened for writing, which empties it. Dropping
        // one of the 12 colours leaves valid JSON that breaks only the rule on the list's length.
        Json palette = Json::parse(std::ifstream(assets / "palette.json"));
        palette["colors"].erase(palette["colors"].begin());
        std::ofstream(assets / "palette.json") << palette.dump();
        return true;
    });
    ASSERT_TRUE(run.exited) << "still running at the deadline: a blank game";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "watersort: Building scene 'GamePlay' failed: " + (assets / "palette.json").string() +
                  ": colors: must be a list of 12 entries, not a list of 11 entries\n");
    EXPECT_EQ(run.out.find("startup:"), std::string::npos) << run.out;
}

// The tool checks each settings file where it reads it, with the same line as the game.
TEST_F(DataFolderProcessTest, TheToolsSaveCommandChecksTheSettingsItReads) {
    std::ofstream(root.path / "clear") << "{}";
    const std::vector<std::string> encrypt{"save", "encrypt", (root.path / "clear").string(),
                                           (root.path / "cipher").string()};
    struct Case {
        const char* file;
        const char* pointer;
        Json value;
        std::vector<std::string> extra;
        std::string keyAndRule;
    };
    // The first case gives no password on the command line, and the refusal is about the one in
    // the file. The second gives one, and the refusal is about the salt: the number 13 is not a
    // text, though 13 is also the length asked for.
    const Case cases[] = {
        {"player_data_object.json",
         "/password",
         Json(""),
         {},
         "password: must be a text of 1 to 256 characters, not \"\""},
        {"save_settings.json",
         "/salt",
         Json(13),
         {"--password", "p"},
         "salt: must be a text of 13 characters, not 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(assets);
        fs::copy(fs::path(WS_SOURCE_DIR) / "data", assets, fs::copy_options::recursive);
        Mutate(assets / c.file, c.pointer, c.value);
        std::vector<std::string> args = encrypt;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Finished run = RunProgram("watersort-tool", assets, args);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "watersort-tool save: " + (assets / c.file).string() + ": " +
                               c.keyAndRule + "\n");
        // cipher is not removed between cases, so a file written by the first would fail the
        // second as well.
        EXPECT_FALSE(fs::exists(root.path / "cipher")) << "nothing written";
    }
    // The folder still holds the bad salt of the last case, yet the line expected below names
    // app.json alone. As a folder name ".." would lead to the parent folder.
    Mutate(assets / "app.json", "/applicationIdentifier", Json(".."));
    const Finished show = RunProgram("watersort-tool", assets, {"save", "show"});
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "watersort-tool save: " + (assets / "app.json").string() +
                            ": applicationIdentifier: must be usable as a folder name, not "
                            "\"..\"\n");
}

}  // namespace
