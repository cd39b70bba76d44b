// The writable data object: load on first read, default copies, saves, and recovery from damage.
#include <gtest/gtest.h>

#include "persistence/SimpleEncryption.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::FileFormat;

// Counts its load hook, which must see the loaded record before Data() returns.
class CountingAsset : public TestAsset {
public:
    int loads = 0;
    // Holds the level as the hook found it, which shows whether the record was filled in before
    // the hook ran. It stays -1 until then.
    int levelSeenOnLoad = -1;

protected:
    void OnDataLoaded(TestRecord& data) override {
        ++loads;
        levelSeenOnLoad = data.level;
        // The suffix marks each pass through the hook. A record saved after loading carries it
        // into the file and gains a second one on the next load, so expected values are built with
        // AsLoaded.
        data.name += " (loaded)";
    }
};

class WritableDataAssetTest : public DataFolderTest {
protected:
    // What the next run finds: a fresh store and an unloaded object with the same settings.
    std::unique_ptr<CountingAsset> NextRun(const TestAsset::Settings& settings,
                                           TestRecord defaults = SampleRecord(100)) {
        // The reset comes first so that the new object is served by a new manager and has to rely
        // on what is on disk, not on what the previous run left in memory.
        wd::WritableDataManagerProvider::ResetManager();
        auto asset = std::make_unique<CountingAsset>();
        asset->Configure(settings);
        // The usual default is record 100, while the tests save low-numbered records, so a
        // comparison tells a loaded record from a default one.
        asset->SetDefaultData(std::move(defaults));
        return asset;
    }
    static TestRecord AsLoaded(TestRecord record) {
        record.name += " (loaded)";
        return record;
    }
};

struct StoreCase {
    FileFormat format;
    bool encrypt;
};

class WritableDataAssetRoundTrip : public WritableDataAssetTest,
                                   public ::testing::WithParamInterface<StoreCase> {};
// Two formats with and without encryption give four cases, named for example "BinaryEncrypted".
// The names have to be unique and free of punctuation for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Settings, WritableDataAssetRoundTrip,
    ::testing::Values(StoreCase{FileFormat::Binary, false}, StoreCase{FileFormat::Binary, true},
                      StoreCase{FileFormat::JSON, false}, StoreCase{FileFormat::JSON, true}),
    [](const ::testing::TestParamInfo<StoreCase>& c) {
        return std::string(c.param.format == FileFormat::Binary ? "Binary" : "JSON") +
               (c.param.encrypt ? "Encrypted" : "Clear");
    });

TEST_P(WritableDataAssetRoundTrip, SavedRecordIsWhatTheNextRunLoads) {
    const auto settings = StoreSettings("player", GetParam().format, GetParam().encrypt);
    auto first = NextRun(settings);
    // Data() first loads the default and runs the hook, then the assignment replaces the whole
    // record, suffix included. The saved name is therefore unmarked, and the second run's single
    // load adds exactly one suffix.
    first->Data() = SampleRecord(5);
    first->SaveData();
    auto second = NextRun(settings);
    EXPECT_EQ(second->Data(), AsLoaded(SampleRecord(5)));
    EXPECT_EQ(second->loads, 1);
    const auto file = ReadAll(File("WritableData_player.Orin"));
    const auto clear = wd::SerializationHelper::Serialize(SampleRecord(5), GetParam().format);
    // One check serves both settings: a clear file must equal the serialized record byte for byte,
    // and an encrypted one must differ from it.
    EXPECT_EQ(file == clear, !GetParam().encrypt);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(WritableDataAssetTest, FirstReadCopiesTheDefaultRecordAndRunsTheLoadHookOnce) {
    auto asset = NextRun(StoreSettings("player", FileFormat::Binary, false));
    EXPECT_FALSE(asset->IsLoaded());
    // These two lines change a plain field and a nested member of the loaded record. The later
    // check of DefaultData() fails if either change reaches the default through shared storage.
    asset->Data().level = 55;
    asset->Data().states->push_back(true);
    EXPECT_TRUE(asset->IsLoaded());
    EXPECT_EQ(asset->loads, 1);
    EXPECT_EQ(asset->levelSeenOnLoad, SampleRecord(100).level);
    EXPECT_EQ(asset->DefaultData(), SampleRecord(100));
    EXPECT_TRUE(FolderEntries().empty());  // loading writes nothing
    asset->CopyDefaultDataToCurrentData();
    // No suffix is expected, because copying the default over the current record does not run the
    // load hook.
    EXPECT_EQ(asset->Data(), SampleRecord(100));
}

TEST_F(WritableDataAssetTest, SetDataReplacesTheRecordWithoutSaving) {
    auto asset = NextRun(StoreSettings("player", FileFormat::Binary, false));
    asset->SetData(SampleRecord(9));
    EXPECT_TRUE(FolderEntries().empty());
    // Command 0 is what writes the record here. Without it the next run would come up with default
    // 100 instead of record 9.
    asset->ExcuteCommand(0, "");
    EXPECT_EQ(NextRun(asset->GetSettings())->Data(), AsLoaded(SampleRecord(9)));
}

TEST_F(WritableDataAssetTest, SettingsKeysAreTrimmed) {
    auto settings = StoreSettings(" \tplayer \n", FileFormat::Binary, false);
    settings.standAloneKey = "  desk  ";
    TestAsset asset;
    asset.Configure(settings);
    EXPECT_EQ(asset.Key(), "player");
    EXPECT_EQ(asset.GetSettings().standAloneKey, "desk");
}

// A record file the key list leaves out (after DeleteAllData, say) is listed again by the next
// run and loaded: a file on disk is never overwritten by a default record.
TEST_F(WritableDataAssetTest, AnUnlistedRecordFileIsListedAgainRatherThanReplacedByTheDefault) {
    const auto settings = StoreSettings("player", FileFormat::JSON, false);
    auto first = NextRun(settings);
    first->SetData(SampleRecord(3));
    first->SaveData();
    wd::WritableDataManagerProvider::GetManager().DeleteAllData();
    EXPECT_EQ(NextRun(settings)->Data(), AsLoaded(SampleRecord(3)));
    // The one warning is about the key being listed again; loading the record adds none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("player"), std::string::npos) << warnings[0];
}

// Ways a listed record file goes bad, each with and without a usable backup.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& file)> apply;
    // True when the settings change and not the file. The backup was written with the old password
    // too, so it cannot help in this case.
    bool changesPassword;
};

void RemoveFile(const std::filesystem::path& f) {
    std::filesystem::remove(f);
}
void EmptyFile(const std::filesystem::path& f) {
    WriteAll(f, {});
}
void DropLastBlock(const std::filesystem::path& f) {
    wd::Bytes b = ReadAll(f);
    // The cut is limited to the file's size so that the iterator never moves before begin(): 40
    // bytes leave 24, and 10 bytes leave an empty file.
    b.erase(b.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(16, b.size())), b.end());
    WriteAll(f, b);
}
void FlipMiddleBit(const std::filesystem::path& f) {
    wd::Bytes b = ReadAll(f);
    // Needs a file of at least one byte. Exactly one bit changes and the length stays the same, so
    // the damage cannot be noticed from the size.
    b[b.size() / 2] ^= 0x10;
    WriteAll(f, b);
}
void LeaveFile(const std::filesystem::path&) {}

class WritableDataAssetRecovery : public WritableDataAssetTest,
                                  public ::testing::WithParamInterface<std::tuple<Damage, bool>> {};

// Five kinds of damage, each with and without a backup, give ten cases with names such as
// "TruncatedNoBackup".
INSTANTIATE_TEST_SUITE_P(
    Damages, WritableDataAssetRecovery,
    ::testing::Combine(::testing::Values(Damage{"Missing", RemoveFile, false},
                                         Damage{"Empty", EmptyFile, false},
                                         Damage{"Truncated", DropLastBlock, false},
                                         Damage{"BitFlipped", FlipMiddleBit, false},
                                         Damage{"WrongPassword", LeaveFile, true}),
                       ::testing::Bool()),
    [](const auto& c) {
        return std::string(std::get<0>(c.param).name) +
               (std::get<1>(c.param) ? "WithBackup" : "NoBackup");
    });

TEST_P(WritableDataAssetRecovery, FallsBackToTheBackupThenToTheDefaultWithOneWarning) {
    const auto& [damage, withBackup] = GetParam();
    auto settings = StoreSettings("player", FileFormat::Binary, true, "first");
    auto writer = NextRun(settings);
    writer->SetData(SampleRecord(1));
    writer->SaveData();
    writer->SetData(SampleRecord(2));
    writer->SaveData();  // record 1 is now the backup
    const auto file = File("WritableData_player.Orin");
    if (!withBackup) std::filesystem::remove(File("WritableData_player.Orin.bak"));
    damage.apply(file);
    if (damage.changesPassword) settings.password = "second";
    // Taken after the damage but before the read, since reading may move the file away. In the
    // "Missing" case there are no bytes to compare later.
    const bool fileWasThere = std::filesystem::exists(file);
    const wd::Bytes damagedBytes = fileWasThere ? ReadAll(file) : wd::Bytes{};

    auto reader = NextRun(settings);
    const TestRecord loaded = reader->Data();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    // The backup can replace the record only if it exists and still decrypts. It then yields
    // record 1, the older save, and not record 2, which was lost with the file.
    if (withBackup && !damage.changesPassword) {
        EXPECT_EQ(loaded, AsLoaded(SampleRecord(1)));
        return;
    }
    EXPECT_EQ(loaded, AsLoaded(SampleRecord(100)));
    // With no usable copy the damaged file must leave its path, so that the next save cannot
    // replace its bytes.
    EXPECT_FALSE(std::filesystem::exists(file));
    if (fileWasThere) {
        // Moved aside whole, never deleted.
        const auto entries = FolderEntries();
        const auto aside = std::find_if(entries.begin(), entries.end(), [](const std::string& n) {
            return n.find(".damaged-") != std::string::npos;
        });
        ASSERT_NE(aside, entries.end());
        EXPECT_EQ(ReadAll(File(*aside)), damagedBytes);
    }
    // The next save starts a good record again.
    reader->SaveData();
    // Two suffixes are right: the reader's load added the first, SaveData() stored it with the
    // name, and this load adds the second.
    EXPECT_EQ(NextRun(settings)->Data(), AsLoaded(AsLoaded(SampleRecord(100))));
}

TEST_F(WritableDataAssetTest, ChangedSaltMakesTheRecordUnreadable) {
    const auto settings = StoreSettings("player", FileFormat::JSON, true);
    auto writer = NextRun(settings);
    writer->SetData(SampleRecord(4));
    writer->SaveData();
    const std::string salt = wd::SimpleEncryption::Salt();
    wd::SimpleEncryption::SetSalt("another-salt!");
    const TestRecord loaded = NextRun(settings)->Data();
    // The salt is shared by the whole process, so it is put back right after the load and before
    // the checks, or later tests would run with the changed one.
    wd::SimpleEncryption::SetSalt(salt);
    EXPECT_EQ(loaded, AsLoaded(SampleRecord(100)));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(WritableDataAssetTest, UnusableDataFolderIsAnErrorAndTheNextReadTriesAgain) {
    // A regular file stands where a parent folder is needed, so the folder "saves" cannot be
    // created below it.
    const auto blocker = File("not-a-folder");
    WriteAll(blocker, {1});
    wd::PersistentFileHelper::SetDataFolder(blocker / "saves");
    auto asset = NextRun(StoreSettings("player", FileFormat::Binary, false));
    try {
        asset->Data();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((blocker / "saves").string()), std::string::npos)
            << e.what();
    }
    // A failed load must leave the object unloaded. If it counted as loaded, the Data() call below
    // would not try again with the new folder.
    EXPECT_FALSE(asset->IsLoaded());
    wd::PersistentFileHelper::SetDataFolder(folder / "created");
    EXPECT_EQ(asset->Data(), AsLoaded(SampleRecord(100)));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "created"));
}

}  // namespace
}  // namespace storetest
