// The file store: record and key-list files, what a save rewrites, deletion, a damaged key list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "persistence/WritableDataManager.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::FileFormat;
using wd::WritableDataManager;

class WritableDataManagerTest : public DataFolderTest {
protected:
    // This has the same form as a record file's name, with "DatakeyList" in the place of the key,
    // which is why that key is refused for records.
    static constexpr const char* KeyList = "WritableData_DatakeyList.Orin";
    // A store as a new run sees it.
    std::unique_ptr<WritableDataManager> Reopen() {
        // Each call makes a separate store with no memory of the earlier one, so whatever it
        // reports was found in the data folder.
        return std::make_unique<WritableDataManager>();
    }
    // Identifies the file behind a path, so a test can tell a replaced file from an untouched one
    // even when the contents match. Returns 0 when stat() fails, for example on a missing file.
    static ino_t Inode(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(WritableDataManagerTest, FirstSaveCreatesTheRecordFileAndAKeyListOfOneKey) {
    auto store = Reopen();
    EXPECT_FALSE(store->ContainsKey("player"));
    EXPECT_TRUE(FolderEntries().empty());
    store->SaveData("player", SampleRecord(), FileFormat::Binary, false, "");
    // Exactly two files are expected. A first save leaves no ".bak", as there was no earlier file
    // to keep.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{KeyList, "WritableData_player.Orin"}));
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"player"});
}

TEST_F(WritableDataManagerTest, LaterSavesRewriteOnlyTheRecordFile) {
    auto store = Reopen();
    store->SaveData("player", SampleRecord(1), FileFormat::Binary, true, "pw");
    const ino_t keyListBefore = Inode(File(KeyList));
    const ino_t recordBefore = Inode(File("WritableData_player.Orin"));
    store->SaveData("player", SampleRecord(2), FileFormat::Binary, true, "pw");
    // The same inode shows that the key list was not replaced, since its key was already listed.
    // The changed inode below shows that the record is a new file put in the old one's place, not
    // the old file written over.
    EXPECT_EQ(Inode(File(KeyList)), keyListBefore);
    EXPECT_NE(Inode(File("WritableData_player.Orin")), recordBefore);
    EXPECT_EQ(Reopen()->LoadData<TestRecord>("player", FileFormat::Binary, true, "pw"),
              SampleRecord(2));
    // The replaced good record stays as the backup.
    EXPECT_EQ(Reopen()->LoadBackupData<TestRecord>("player", FileFormat::Binary, true, "pw"),
              SampleRecord(1));
}

TEST_F(WritableDataManagerTest, KeysKeepTheOrderFirstSavedWithoutDuplicates) {
    auto store = Reopen();
    // Saving b, a, b, c, a must give b, a, c: a repeated key keeps its first position, and the
    // list is not sorted.
    for (const char* key : {"b", "a", "b", "c", "a"})
        store->SaveData(key, SampleRecord(), FileFormat::JSON, false, "");
    EXPECT_EQ(Reopen()->Keys(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(WritableDataManagerTest, KeyStaysUnlistedWhenTheKeyListCannotBeWritten) {
    auto store = Reopen();
    std::filesystem::create_directory(File(KeyList));  // rename() over a folder fails
    EXPECT_THROW(store->SaveData("player", SampleRecord(), FileFormat::Binary, false, ""),
                 std::system_error);
    // The key must not stay in memory after the failed write. If it did, the next save would take
    // it as listed and leave the key list unwritten, and a later run would not find it there.
    EXPECT_FALSE(store->ContainsKey("player"));
    // The blocking folder is empty, so remove() can take it away, and the same store object then
    // saves normally.
    std::filesystem::remove(File(KeyList));
    store->SaveData("player", SampleRecord(), FileFormat::Binary, false, "");
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"player"});
}

// Unlisted for the run; the record file stays, and the next run lists it again rather than let
// a default record overwrite it.
TEST_F(WritableDataManagerTest, DeleteAllDataUnlistsButLeavesTheRecordFiles) {
    auto store = Reopen();
    store->SaveData("player", SampleRecord(), FileFormat::Binary, false, "");
    store->DeleteAllData();
    EXPECT_FALSE(store->ContainsKey("player"));
    EXPECT_TRUE(std::filesystem::exists(File("WritableData_player.Orin")));
    // The new store lists the key because it finds the record file, even though the key list on
    // disk was emptied.
    EXPECT_TRUE(Reopen()->ContainsKey("player"));
}

// A readable key list that leaves out a record beside it ({"keys": []}, or only other keys).
TEST_F(WritableDataManagerTest, AKeyListThatLeavesOutARecordFileIsCompletedFromTheFolder) {
    {
        auto store = Reopen();
        store->SaveData("player", SampleRecord(), FileFormat::Binary, false, "");
        store->SaveData("other", SampleRecord(), FileFormat::Binary, false, "");
        // This removes the record file of "other" as well, so "player" is the only record left in
        // the folder to be found again.
        store->DeleteData("other");
        store->DeleteAllData();  // writes {"keys": []}
    }
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"player"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("player"), std::string::npos) << warnings[0];
    // Written back: the next run reads it without a warning.
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"player"});
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(WritableDataManagerTest, DeleteDataRemovesTheFileAndTheKey) {
    auto store = Reopen();
    store->SaveData("player", SampleRecord(1), FileFormat::Binary, false, "");
    // The second save creates the ".bak" file, without which the check that deletion removes the
    // backup would prove nothing.
    store->SaveData("player", SampleRecord(2), FileFormat::Binary, false, "");
    store->SaveData("other", SampleRecord(), FileFormat::Binary, false, "");
    store->DeleteData("player");
    // Deleting a key that was never saved is accepted: it throws nothing and leaves the other keys
    // listed.
    store->DeleteData("never-saved");
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"other"});
    EXPECT_FALSE(std::filesystem::exists(File("WritableData_player.Orin")));
    EXPECT_FALSE(std::filesystem::exists(File("WritableData_player.Orin.bak")));
}

TEST_F(WritableDataManagerTest, RecordFileNamesAndRefusedKeys) {
    EXPECT_EQ(WritableDataManager::RecordFileName("PlayerData"), "WritableData_PlayerData.Orin");
    // An empty key is refused, as is "DatakeyList", which would name the key list's own file. The
    // last two contain a slash and would lead to a path outside the plain file name.
    for (const char* bad : {"", "DatakeyList", "../escape", "a/b"})
        EXPECT_THROW(WritableDataManager::RecordFileName(bad), std::invalid_argument) << bad;
}

TEST_F(WritableDataManagerTest, ReadErrorsNameTheFile) {
    auto store = Reopen();
    store->SaveData("player", SampleRecord(), FileFormat::Binary, true, "pw");
    const std::string path = File("WritableData_player.Orin").string();
    // Three reads that must fail: a wrong password, the right password with the wrong format, and
    // a key that was never saved. Each is paired with text expected in the error's cause.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { store->LoadData<TestRecord>("player", FileFormat::Binary, true, "wrong"); },
         "decrypt"},
        {[&] { store->LoadData<TestRecord>("player", FileFormat::JSON, true, "pw"); }, ""},
        {[&] { store->LoadData<TestRecord>("missing", FileFormat::Binary, true, "pw"); },
         "No such file"},
    };
    for (const auto& [load, cause] : cases) {
        try {
            load();
            ADD_FAILURE() << "no error for " << cause;
        } catch (const wd::WritableDataError& e) {
            // The full message has to name the file, while Cause() is checked separately for the
            // reason. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find("WritableData_"), std::string::npos) << e.what();
            EXPECT_NE(e.Cause().find(cause), std::string::npos) << e.what();
        }
    }
}

TEST_F(WritableDataManagerTest, DamagedKeyListFallsBackToItsBackupThenToTheRecordFiles) {
    {
        auto store = Reopen();
        // Saving b before a makes the order of saving differ from the alphabetical one, so the
        // checks below can tell a remembered list from a rebuilt one.
        store->SaveData("b", SampleRecord(), FileFormat::Binary, false, "");
        store->SaveData("a", SampleRecord(), FileFormat::Binary, false, "");
    }
    // Backup holds the list as it was before "a" was added.
    WriteAll(File(KeyList), {0xA1, 0x00});
    EXPECT_EQ(Reopen()->Keys(), std::vector<std::string>{"b"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(KeyList), std::string::npos) << warnings[0];

    WriteAll(File(KeyList), {0xA1, 0x00});
    WriteAll(File(std::string(KeyList) + ".bak"), {});
    // With list and backup both unreadable, the keys come from the record file names. Those hold
    // no order of saving, so the result is a, b and not b, a.
    EXPECT_EQ(Reopen()->Keys(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(warnings.size(), 2u);
    const auto entries = FolderEntries();
    // The unreadable key list is kept under a ".damaged-" name, as damaged records are, and not
    // simply overwritten by the rebuilt one.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const std::string& n) {
        return n.find(".damaged-") != std::string::npos;
    }));
    // The rebuilt list was written, so the next run reads it without a warning.
    EXPECT_EQ(Reopen()->Keys(), (std::vector<std::string>{"a", "b"}));
    // The count covers the whole test: one warning for each of the two damaged starts and none for
    // the last one.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace storetest
