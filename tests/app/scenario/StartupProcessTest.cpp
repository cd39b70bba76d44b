// The watersort program as a process: two runs share a record, and bad starts fail clearly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/DateTimeTicks.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "support/ProgramFixture.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
namespace wd = Orin::Core::Architecture::WritableData;

using testsupport::Binary;
using testsupport::Outcome;
using testsupport::RunProgram;

// Runs the watersort binary as a child process and judges it from outside, by its exit status, its
// two output streams and the record it leaves in the data folder. Start waits for the program to
// end and returns its outcome, and ReadRecord then loads what was saved. Tests that need a certain
// record write it in this process through PlayerDataObject, pointing the file helper at the folder
// and resetting the data manager before and after, so that no state in memory stands in for the
// files. The last test spawns the program itself, because it has to send signals while the program
// runs.
class StartupProcessTest : public testsupport::ProgramFixture {};

TEST_F(StartupProcessTest, TheSecondRunReadsTheFirstRunsRecord) {
    const Outcome first = Start({"--headless", "--frames", "600", "--data-dir", dataDir.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("firstLaunch=true away=0s"), std::string::npos) << first.out;
    const PlayerData afterFirst = ReadRecord();
    EXPECT_GE(afterFirst.InstallTime(), 0);
    EXPECT_GT(afterFirst.LastTimeSaved(), 0) << "saved at quit";

    // The options are joined with = here and given as separate words in the first run, so both
    // forms are covered.
    const Outcome second = Start({"--headless", "--frames=600", "--data-dir=" + dataDir.string()});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("firstLaunch=false"), std::string::npos) << second.out;
    const PlayerData afterSecond = ReadRecord();
    // The install time belongs to the first launch, and a later run must not stamp it again.
    EXPECT_EQ(afterSecond.InstallTime(), afterFirst.InstallTime());
    EXPECT_GE(afterSecond.LastTimeSaved(), afterFirst.LastTimeSaved());
}

// A record the game cannot play (a theme or skin outside the catalogue, a level below 0), or a
// key list lost beside it, does not stop the game or send it back to level 0: it resumes from
// what is left on disk, with one warning and a clean exit.
TEST_F(StartupProcessTest, ADamagedSaveResumesFromWhatIsLeftOnDisk) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* what;
        Json badRecord;  // written over the good one, which stays as the backup
        bool deleteKeyList;
    };
    const Case cases[] = {
        {"theme outside the catalogue", {{"currentThemeId", 99}}, false},
        {"skin outside the catalogue", {{"currentTubeSkinId", 50}}, false},
        {"level below 0", {{"level", -5}, {"maxLevelReached", -5}}, false},
        {"key list deleted", Json::object(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so no backup or key list of the case before can
        // help it recover.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        // The folder is set and the manager reset before the holder exists, so its saves go to
        // this case's folder.
        wd::PersistentFileHelper::SetDataFolder(dataDir);
        wd::WritableDataManagerProvider::ResetManager();
        {
            // The inner scope ends the holder before the manager is reset below.
            PlayerDataObject holder;
            holder.ConfigureFromAssets();
            Json record = holder.DefaultData();
            record["level"] = 12;
            record["maxLevelReached"] = 12;
            record["installTime"] = DateTimeTicks::Now() - 1;
            holder.SetData(record.get<PlayerData>());
            holder.SaveData();
            // update overwrites only the keys it is given: the theme case keeps level 12 beside
            // theme 99, while the level case turns both levels into -5. The key list case gives
            // none, so its second save repeats the good record.
            record.update(c.badRecord);
            holder.SetData(record.get<PlayerData>());
            holder.SaveData();
        }
        wd::WritableDataManagerProvider::ResetManager();
        // The key list goes last, after both saves, so nothing in this process writes it again
        // before the program starts.
        if (c.deleteKeyList) fs::remove(dataDir / "WritableData_DatakeyList.Orin");

        const Outcome run =
            Start({"--headless", "--frames", "200", "--data-dir", dataDir.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("startup: level=12 firstLaunch=false"), std::string::npos)
            << run.out;
        // Counts each occurrence of the marker by searching on from one character past the last
        // hit.
        std::size_t warnings = 0;
        for (std::size_t at = run.err.find("warning: "); at != std::string::npos;
             at = run.err.find("warning: ", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, 1u) << run.err;
        // The run saves at quit, so the file must now hold the recovered level and not the damaged
        // one.
        EXPECT_EQ(ReadRecord().MaxLevelReached(), 12) << "the resumed record was saved";
    }
}

TEST_F(StartupProcessTest, WithoutADisplayItSaysSoAndRunsHeadless) {
    // The child inherits this environment: no display to open the window on.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL takes a driver named here, and one such as dummy needs no display, so the window could
    // open after all.
    unsetenv("SDL_VIDEODRIVER");
    // 2 s of splash is 120 frames; the gameplay scene follows within a few more.
    const Outcome run = Start({"--frames", "130", "--data-dir", dataDir.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("startup: "), std::string::npos) << run.out;
}

TEST_F(StartupProcessTest, BadStartsFailWithOneLine) {
    std::ofstream(root / "plain-file") << "x";
    struct Case {
        std::vector<std::string> args;
        // The rows use 2 for an argument that cannot be accepted and 1 for a well-formed one whose
        // folder cannot be used.
        int status;
        std::string says = "";
    };
    // The large numbers sit where a narrowing would hide them: 4294967297 and -4294967295 both
    // wrap to 1 in 32 bits, and 2147483648 is one past the largest signed value. 2027-02-29 has
    // the right shape but is no real day, as 2027 is not a leap year.
    const std::vector<Case> cases = {
        {{"--headless", "--frames"}, 2},
        {{"--headless", "--frames", "0"}, 2},
        {{"--headless", "--frames", "12x"}, 2},
        {{"--headless", "--colour", "red"}, 2},
        {{"--headless", "--data-dir"}, 2},
        // Numbers past 32 bits would wrap into small ones (2^32 + 1 plays one level).
        {{"--headless", "--autoplay", "4294967297"}, 2, "--autoplay needs a whole number"},
        {{"--headless", "--autoplay", "2147483648"}, 2, "--autoplay needs a whole number"},
        {{"--headless", "--autoplay=99999999999999999999"}, 2, "--autoplay needs a whole number"},
        {{"--headless", "--frames", "4294967297"}, 2, "--frames needs a whole number"},
        {{"--headless", "--frames=-4294967295"}, 2, "--frames needs a whole number"},
        {{"--headless", "--frames", "5", "--data-dir", (root / "missing").string()},
         1,
         "does not exist"},
        {{"--headless", "--frames", "5", "--data-dir", (root / "plain-file").string()},
         1,
         "is not a folder"},
        {{"--headless", "--level", "-1"}, 2},
        {{"--headless", "--level", "second"}, 2},
        {{"--headless", "--daily", "2027-02-29"}, 2, "--daily needs a date as YYYY-MM-DD"},
        {{"--headless", "--daily=3.1.2027"}, 2, "--daily needs a date as YYYY-MM-DD"},
        {{"--headless", "--daily"}, 2, "--daily needs a value"},
        {{"--size", "390"}, 2, "--size needs WxH"},
        {{"--size", "390x"}, 2, "--size needs WxH"},
        {{"--size=99x844"}, 2, "--size needs WxH"},
        {{"--size", "390x844x2"}, 2, "--size needs WxH"},
        {{"--headless", "--size", "390x844"}, 2, "--size needs the window"},
        // Codes are the game's own, exactly: a locale name or a language it lacks is refused.
        {{"--headless", "--lang", "klingon"}, 2, "--lang needs one of en, es"},
        {{"--headless", "--lang=de_DE"}, 2, "not 'de_DE'"},
        {{"--headless", "--lang"}, 2},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, c.status);
        // Must come before the next check: with no output, find gives npos and size() - 1 wraps
        // round to the same value, so the one-line check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first newline must also be the last character, which rules out both a second line
        // and a missing line end.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.rfind("watersort: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("startup:"), std::string::npos) << "nothing ran";
    }
    // Looked at after all rows, since one of them named this folder as its data folder.
    EXPECT_FALSE(fs::exists(root / "missing")) << "a named folder that is missing is not created";
}

// The language: --lang for the run, else the one chosen in the settings (kept in the record),
// else the system's; a choice the game no longer speaks falls back to the system's.
TEST_F(StartupProcessTest, TheLanguageComesFromTheFlagThenTheRecordThenTheSystem) {
    // Runs the program once and returns the code it prints after language=, or none if it prints
    // no such line.
    const auto language = [this](const std::vector<std::string>& args,
                                 std::vector<std::string> environment) {
        std::vector<std::string> all{"--headless", "--frames", "200", "--data-dir",
                                     dataDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        // The bare names go in front, so a setting of the case, such as LANG=de_DE.UTF-8, comes
        // after the bare LANG. This keeps the locale of the machine running the test out of the
        // result.
        environment.insert(environment.begin(), {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
        const Outcome run = Start(all, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto at = run.out.find("language=");
        // language= is 9 characters long, so the code starts at at + 9 and runs to the end of the
        // line: language=de gives de.
        return at == std::string::npos ? std::string("none")
                                       : run.out.substr(at + 9, run.out.find('\n', at) - at - 9);
    };
    EXPECT_EQ(language({}, {}), "en");
    EXPECT_EQ(language({}, {"LANG=de_DE.UTF-8"}), "de");
    // LANGUAGE is a list in order of preference and outranks LANG. The game has no nl, so the next
    // entry, pt_BR, is taken and reported in the game's own form, pt-BR.
    EXPECT_EQ(language({}, {"LANG=de_DE.UTF-8", "LANGUAGE=nl:pt_BR"}), "pt-BR");
    EXPECT_EQ(language({"--lang", "ja"}, {"LANG=de_DE.UTF-8"}), "ja");

    // Changes only the language in the record that the runs above left behind, so it cannot be
    // called before the first of them.
    const auto choose = [this](const std::string& code) {
        PlayerData record = ReadRecord();
        record.SetLanguageCode(code);
        namespace wd = Orin::Core::Architecture::WritableData;
        wd::PersistentFileHelper::SetDataFolder(dataDir);
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject holder;
        holder.ConfigureFromAssets();
        holder.SetData(record);
        holder.SaveData();
        // Reset again after saving, so the manager that wrote this record is not carried into
        // later reads.
        wd::WritableDataManagerProvider::ResetManager();
    };
    choose("ru");
    EXPECT_EQ(language({}, {"LANG=de_DE.UTF-8"}), "ru");
    EXPECT_EQ(language({"--lang=zh-Hans"}, {}), "zh-Hans");
    EXPECT_EQ(ReadRecord().LanguageCode(), "ru") << "--lang is for one run, not a choice";
    choose("xx");
    // xx is stored but not spoken, so the system's tr must win over both the stored code and the
    // default en.
    EXPECT_EQ(language({}, {"LC_ALL=tr_TR.UTF-8"}), "tr");
}

// --help names every option the parser takes, --version the project's version; neither runs the
// game nor touches a data folder.
TEST_F(StartupProcessTest, HelpAndVersionAnswerAndRunNothing) {
    const fs::path missing = root / "never-made";
    // With a missing data folder a normal start would exit with 1; the 0 here shows that help is
    // answered before the folder matters.
    const Outcome help = Start({"--help", "--data-dir", missing.string()});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: watersort ", 0), 0u) << help.out;
    for (const char* option :
         {"--headless", "--frames N", "--data-dir D", "--autoplay N", "--screenshot PATH",
          "--level N", "--lang CODE", "--daily YYYY-MM-DD", "--help", "--version",
          "WATERSORT_ASSETS_DIR", "Exit status"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Outcome version = Start({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("watersort ") + WS_VERSION + "\n");
    EXPECT_EQ(Start({"-h"}).out, help.out);
    // Help stands first and the bad value after it, so the whole command line must be parsed
    // before help is answered.
    EXPECT_EQ(Start({"--help", "--frames", "0"}).status, 2) << "a bad argument is still one";
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(StartupProcessTest, TwoQuitSignalsWhileRunningEndCleanlyWithTheRecordSaved) {
    std::string dir = dataDir.string();
    std::vector<std::string> argv{Binary.string(), "--headless", "--data-dir", dir};
    // The pointers lead into the strings of argv, so argv must stay unchanged until the spawn; the
    // closing null marks the end of the list.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The child has its output on STDOUT_FILENO and no use for the reading end.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Without this the pipe would keep a writer in this process, and read would never report the
    // end if the child died early.
    close(pipeFds[1]);

    // Wait for the gameplay scene (a guard against a hang, not a measurement).
    std::string out;
    pollfd watch{pipeFds[0], POLLIN, 0};
    // The text may arrive in pieces, so the search covers everything read so far. The 30 s limit
    // applies to each wait, not to the whole loop.
    while (out.find("startup:") == std::string::npos && poll(&watch, 1, 30'000) > 0) {
        std::array<char, 256> buffer{};
        const ssize_t n = read(pipeFds[0], buffer.data(), buffer.size());
        // 0 means the child closed its output, below 0 a failed read; either way nothing more will
        // come.
        if (n <= 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    // Taken just before the signals, so a save made earlier in the run cannot satisfy the last
    // check.
    const std::int64_t beforeQuit = DateTimeTicks::Now();
    kill(pid, SIGTERM);
    // The second signal may arrive while the first is being dealt with, or merge with it if that
    // is still pending; both must end in one orderly quit.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Kept open until the child has ended, since writing to a pipe without a reader would raise
    // SIGPIPE in it.
    close(pipeFds[0]);
    // Checked only now, because a failed ASSERT returns at once and would have left the child
    // running and not waited for.
    ASSERT_NE(out.find("startup:"), std::string::npos) << out;
    // The default action of SIGTERM ends a process without an exit status, so a normal exit shows
    // that the program handled it.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(ReadRecord().LastTimeSaved(), beforeQuit) << "the quit notice saved the record";
}

}  // namespace
