// Saves under SIGKILL, and damaged record files: never a torn record, never a wrong one accepted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManager.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::FileFormat;
using wd::WritableDataManager;

TestRecord Numbered(int n) {
    TestRecord r = SampleRecord(n % 5);
    r.level = n;
    return r;
}

class ReliabilityTest : public DataFolderTest {};

TEST_F(ReliabilityTest, SaverKilledAtRandomMomentsLeavesTheLastOrTheInFlightRecord) {
    struct Progress {
        std::atomic<int> started;
        std::atomic<int> completed;
    };
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};

    WritableDataManager().SaveData("player", Numbered(0), FileFormat::Binary, true, "pw");
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int last = 0;
    int killedMidSave = 0;
    constexpr int Kills = 1000;
    for (int kill = 0; kill < Kills; ++kill) {
        progress->started = last;
        progress->completed = last;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                WritableDataManager store;
                for (int n = last + 1;; ++n) {
                    progress->started = n;
                    store.SaveData("player", Numbered(n), FileFormat::Binary, true, "pw");
                    progress->completed = n;
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

        const int started = progress->started, completed = progress->completed;
        killedMidSave += started != completed;
        const TestRecord loaded =
            WritableDataManager().LoadData<TestRecord>("player", FileFormat::Binary, true, "pw");
        ASSERT_TRUE(loaded == Numbered(completed) || loaded == Numbered(started))
            << "kill " << kill << ": loaded " << loaded.level << ", completed " << completed
            << ", started " << started;
        last = loaded.level;
    }
    ::munmap(shared, sizeof(Progress));
    RecordProperty("kills", Kills);
    RecordProperty("killedMidSave", killedMidSave);
    EXPECT_GT(last, 0);
    EXPECT_GT(killedMidSave, 0);
}

// A key list lost while the record files stay: the store lists the files it finds (the record,
// or only its backup) instead of starting over and overwriting them; a folder without record
// files is a first launch, without a warning and without writing anything.
TEST_F(ReliabilityTest, AMissingKeyListIsRebuiltFromTheRecordFilesInTheFolder) {
    const std::string keyList = "WritableData_DatakeyList.Orin";
    const std::string record = "WritableData_player.Orin";
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        std::vector<std::string> extraFiles;
        int loadedLevel;
        std::size_t warnings;  // the list's, then the record's own when only its backup is left
    };
    const Case cases[] = {
        {"key list deleted", {keyList}, {}, 42, 1},
        {"key list and record deleted, backup left", {keyList, record}, {}, 41, 2},
        {"nothing but other files",
         {keyList, record, record + ".bak"},
         {"KeyValueStore.sqlite", "analytics.jsonl"},
         0,
         0},
        {"empty folder", {keyList, record, record + ".bak"}, {}, 0, 0},
    };
    const auto settings = StoreSettings("player", FileFormat::Binary, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& name : FolderEntries()) std::filesystem::remove_all(File(name));
        warnings.clear();
        {
            TestAsset earlier;
            earlier.Configure(settings);
            earlier.SetData(Numbered(41));
            earlier.SaveData();
            earlier.SetData(Numbered(42));
            earlier.SaveData();
        }
        for (const auto& name : c.removed) std::filesystem::remove(File(name));
        for (const auto& name : c.extraFiles) WriteAll(File(name), {1, 2, 3});
        const auto before = FolderEntries();

        wd::WritableDataManagerProvider::ResetManager();
        TestAsset asset;
        asset.Configure(settings);
        EXPECT_EQ(asset.Data().level, c.loadedLevel);
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings == 0) {
            EXPECT_EQ(FolderEntries(), before) << "a first launch writes nothing on load";
            continue;
        }
        EXPECT_NE(warnings[0].find(keyList), std::string::npos) << warnings[0];
        // The next run reads the rebuilt list, and a save keeps the loaded record as its backup.
        asset.Data().level = 43;
        asset.SaveData();
        wd::WritableDataManagerProvider::ResetManager();
        const auto store = std::make_unique<WritableDataManager>();
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"player"});
        EXPECT_EQ(store->LoadData<TestRecord>("player", FileFormat::Binary, true, "pw").level, 43);
        EXPECT_EQ(store->LoadBackupData<TestRecord>("player", FileFormat::Binary, true, "pw").level,
                  c.loadedLevel);
        EXPECT_EQ(warnings.size(), c.warnings) << "the rebuilt list was written";
    }
}

// How many entries a catalogue file of data/ lists.
std::int32_t CatalogueSize(const char* file, const char* list) {
    std::ifstream in(AssetPath(file));
    return static_cast<std::int32_t>(nlohmann::json::parse(in).at(list).size());
}

// A record that decodes but holds a value the game cannot run with is refused like a damaged
// file: the backup is loaded, or without one the default record; one warning names the file
// and the value; the refused file never becomes the backup, and without a backup it is kept
// aside rather than overwritten.
TEST_F(ReliabilityTest, ARecordWithAValueOutOfBoundsFallsBackToTheBackupThenTheDefault) {
    using Json = nlohmann::ordered_json;
    const PlayerData::Limits limits{CatalogueSize("themes.json", "themes"),
                                    CatalogueSize("tube_skins.json", "tubeSkins")};
    ASSERT_GT(limits.themeCount, 1);
    ASSERT_GT(limits.tubeSkinCount, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Json change;
        const char* field;  // named by the warning
    };
    const Case cases[] = {
        {"level below 0", {{"level", -3}}, "level"},
        {"furthest level below 0", {{"level", 0}, {"maxLevelReached", -1}}, "maxLevelReached"},
        {"level past the bound",
         {{"maxLevelReached", PlayerData::MaxLevel + 1}},
         "maxLevelReached"},
        {"coins past the bound", {{"coins", PlayerData::MaxCoins * 2}}, "coins"},
        {"coins not a number", {{"coins", nan}}, "coins"},
        {"infinite coins", {{"coins", inf}}, "coins"},
        {"negative coins", {{"coins", -5}}, "coins"},
        {"play time not a number", {{"timeSpentInGame", nan}}, "timeSpentInGame"},
        {"negative undo stock", {{"availableUndoCount", -1}}, "availableUndoCount"},
        {"negative game count", {{"gameCount", -7}}, "gameCount"},
        // Refused by its size before it is decoded.
        {"millions of hard-mode entries",
         {{"levelsHardModeCompleted", std::vector<bool>(1'200'000, true)}},
         "bytes"},
        {"a theme list past the bound",
         {{"themeStates", std::vector<bool>(PlayerData::MaxListLength + 1, false)}},
         "themeStates"},
        {"a long version text", {{"currentVersion", std::string(4096, '9')}}, "currentVersion"},
    };
    const auto recordFile = File("WritableData_PlayerData.Orin");
    const auto launch = [&] {
        wd::WritableDataManagerProvider::ResetManager();
        auto object = std::make_unique<PlayerDataObject>();
        object->ConfigureFromAssets();
        object->SetLimits(limits);
        return object;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData good = launch()->DefaultData();
        good.SetMaxLevelReached(12);
        good.AddCoins(30);
        Json bad = good;
        bad.update(c.change);
        wd::Bytes badFile;
        {
            auto writer = launch();
            writer->SetData(bad.get<PlayerData>());
            writer->SaveData();
            badFile = ReadAll(recordFile);
        }
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
            for (const auto& name : FolderEntries()) std::filesystem::remove_all(File(name));
            warnings.clear();
            {
                auto writer = launch();
                writer->SetData(good);
                writer->SaveData();
                if (withBackup) writer->SaveData();  // the first good file becomes the backup
            }
            WriteAll(recordFile, badFile);
            auto reader = launch();
            const PlayerData& loaded = reader->Data();
            EXPECT_EQ(loaded.MaxLevelReached(), withBackup ? 12 : 0);
            EXPECT_EQ(loaded.Coins(), withBackup ? 30 : reader->DefaultData().Coins());
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(recordFile.string()), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
            const auto entries = FolderEntries();
            const bool keptAside = std::any_of(entries.begin(), entries.end(), [](const auto& n) {
                return n.find(".damaged-") != std::string::npos;
            });
            EXPECT_TRUE(keptAside) << "a copy is kept whether the backup is used or not";
            // The next save keeps the good backup rather than the refused file.
            reader->SaveData();
            if (withBackup) {
                EXPECT_EQ(wd::WritableDataManager()
                              .LoadBackupData<PlayerData>("PlayerData", wd::FileFormat::Binary,
                                                          true, reader->GetSettings().password)
                              .MaxLevelReached(),
                          12);
            }
            EXPECT_EQ(launch()->Data().MaxLevelReached(), withBackup ? 12 : 0);
            EXPECT_EQ(warnings.size(), 1u) << "the saved record loads without a warning";
        }
        for (const auto& name : FolderEntries()) std::filesystem::remove_all(File(name));
    }
}

struct StoreCase {
    FileFormat format;
    bool encrypt;
};

class DamagedRecordTest : public DataFolderTest, public ::testing::WithParamInterface<StoreCase> {};
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedRecordTest,
    ::testing::Values(StoreCase{FileFormat::Binary, false}, StoreCase{FileFormat::Binary, true},
                      StoreCase{FileFormat::JSON, false}, StoreCase{FileFormat::JSON, true}),
    [](const ::testing::TestParamInfo<StoreCase>& c) {
        return std::string(c.param.format == FileFormat::Binary ? "Binary" : "JSON") +
               (c.param.encrypt ? "Encrypted" : "Clear");
    });

// Every truncation and every third bit flipped of a reference record: the store refuses it (or
// it still reads as the reference), and the data object falls back to the backup.
TEST_P(DamagedRecordTest, EveryTruncationAndSampledBitFlipIsRefusedOrFallsBackToTheBackup) {
    const auto settings = StoreSettings("player", GetParam().format, GetParam().encrypt);
    const TestRecord backup = SampleRecord(1), reference = SampleRecord(2);
    {
        TestAsset writer;
        writer.Configure(settings);
        writer.SetData(backup);
        writer.SaveData();
        writer.SetData(reference);
        writer.SaveData();
    }
    const auto file = File("WritableData_player.Orin");
    const wd::Bytes good = ReadAll(file);

    int refused = 0, harmless = 0;
    auto check = [&](const wd::Bytes& damaged, const std::string& what) {
        WriteAll(file, damaged);
        bool readAsReference = false;
        try {
            readAsReference = WritableDataManager().LoadData<TestRecord>(
                                  "player", settings.fileFormat, settings.encryptOnMobile,
                                  settings.password) == reference;
            ASSERT_TRUE(readAsReference) << what << ": a different record was accepted";
        } catch (const std::exception&) {
        }
        ++(readAsReference ? harmless : refused);
        wd::WritableDataManagerProvider::ResetManager();
        TestAsset reader;
        reader.Configure(settings);
        ASSERT_EQ(reader.Data(), readAsReference ? reference : backup) << what;
    };
    for (std::size_t length = 0; length < good.size(); ++length)
        check(wd::Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
              "truncated to " + std::to_string(length));
    EXPECT_EQ(harmless, 0);
    for (std::size_t bit = 0; bit < good.size() * 8; bit += 3) {
        wd::Bytes damaged = good;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        check(damaged, "bit " + std::to_string(bit) + " flipped");
    }
    RecordProperty("refused", refused);
    RecordProperty("harmless", harmless);
    EXPECT_GT(refused, static_cast<int>(good.size()));
}

}  // namespace
}  // namespace storetest
