// Replacing files: every failing system call of a save, backups, files moved aside, leftovers.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "persistence/AtomicFile.h"
#include "persistence/WritableDataManager.h"
#include "support/WritableDataTestSupport.h"

namespace storetest {
namespace {

using wd::AtomicFile;
using wd::FileFormat;

// Fails call number failAt (counting every call), and with fromThenOn every later one too.
class FaultyCalls final : public wd::FileSystemCalls {
public:
    int failAt = -1;
    bool fromThenOn = false;
    int error = ENOSPC;
    int count = 0;
    int firstWriteCall = -1;  // calls before it are the check of the previous file
    std::vector<std::string> names;
    bool fsyncRetriedOnFailedFd = false;

    int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_WRONLY) && firstWriteCall < 0) firstWriteCall = count;
        if (Fails(flags & O_DIRECTORY  ? "open folder"
                  : (flags & O_WRONLY) ? "open temporary"
                                       : "open for reading"))
            return -1;
        return FileSystemCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails("write") ? -1 : FileSystemCalls::Write(fd, data, size);
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        return Fails("read") ? -1 : FileSystemCalls::Read(fd, data, size);
    }
    int Fsync(int fd) override {
        if (failedFsync.count(fd)) fsyncRetriedOnFailedFd = true;
        if (Fails("fsync")) {
            failedFsync.insert(fd);
            return -1;
        }
        return FileSystemCalls::Fsync(fd);
    }
    int Close(int fd) override {
        failedFsync.erase(fd);
        const bool fail = Fails("close");
        FileSystemCalls::Close(fd);  // the descriptor is gone either way, as with close(2)
        return fail ? -1 : 0;
    }
    int Rename(const char* from, const char* to) override {
        return Fails("rename") ? -1 : FileSystemCalls::Rename(from, to);
    }
    int Link(const char* from, const char* to) override {
        return Fails("link") ? -1 : FileSystemCalls::Link(from, to);
    }
    int Unlink(const char* path) override {
        return Fails("unlink") ? -1 : FileSystemCalls::Unlink(path);
    }

private:
    bool Fails(const char* name) {
        names.emplace_back(name);
        const int k = count++;
        if (failAt < 0 || k < failAt || (k > failAt && !fromThenOn)) return false;
        errno = error;
        return true;
    }
    std::set<int> failedFsync;
};

class AtomicFileTest : public DataFolderTest {
protected:
    void TearDown() override {
        AtomicFile::SetFileSystemCalls(nullptr);
        DataFolderTest::TearDown();
    }
    // A folder whose record "player" was saved twice (so it has a backup), as a new run sees it.
    std::unique_ptr<wd::WritableDataManager> StoreWithTwoSaves(const std::string& name) {
        wd::PersistentFileHelper::SetDataFolder(folder / name);
        auto store = std::make_unique<wd::WritableDataManager>();
        store->SaveData("player", SampleRecord(1), FileFormat::Binary, true, "pw");
        store->SaveData("player", SampleRecord(2), FileFormat::Binary, true, "pw");
        return std::make_unique<wd::WritableDataManager>();
    }
    static TestRecord LoadMain() {
        return wd::WritableDataManager().LoadData<TestRecord>("player", FileFormat::Binary, true,
                                                              "pw");
    }
};

TEST_F(AtomicFileTest, EveryFailingCallOfASaveIsReportedAndLeavesAWholeRecord) {
    FaultyCalls dryRun;
    auto store = StoreWithTwoSaves("dry");
    AtomicFile::SetFileSystemCalls(&dryRun);
    store->SaveData("player", SampleRecord(3), FileFormat::Binary, true, "pw");
    AtomicFile::SetFileSystemCalls(nullptr);
    const auto renameOfRecord = std::find(dryRun.names.rbegin(), dryRun.names.rend(), "rename");
    const int commitCall = static_cast<int>(dryRun.names.rend() - renameOfRecord) - 1;
    ASSERT_GT(dryRun.firstWriteCall, 0);
    ASSERT_EQ(dryRun.names.back(), "close");

    int injected = 0;
    for (int k = 0; k < dryRun.count; ++k) {
        for (bool fromThenOn : {false, true}) {
            for (int error : {ENOSPC, EIO}) {
                const std::string what =
                    std::to_string(k) + " " + dryRun.names[static_cast<std::size_t>(k)] +
                    (fromThenOn ? " and later" : " once") + " " + std::strerror(error);
                store = StoreWithTwoSaves("run" + std::to_string(++injected));
                FaultyCalls faults;
                faults.failAt = k;
                faults.fromThenOn = fromThenOn;
                faults.error = error;
                AtomicFile::SetFileSystemCalls(&faults);
                std::string message;
                try {
                    store->SaveData("player", SampleRecord(3), FileFormat::Binary, true, "pw");
                } catch (const std::exception& e) {
                    message = e.what();
                }
                AtomicFile::SetFileSystemCalls(nullptr);
                EXPECT_FALSE(faults.fsyncRetriedOnFailedFd) << what;

                if (k < dryRun.firstWriteCall && !fromThenOn) {
                    // Only the check of the previous file failed: saved, without moving the backup.
                    EXPECT_EQ(message, "") << what;
                    EXPECT_EQ(LoadMain(), SampleRecord(3)) << what;
                    continue;
                }
                EXPECT_NE(
                    message.find(wd::PersistentFileHelper::GetPath("WritableData_player.Orin")),
                    std::string::npos)
                    << what << ": " << message;
                EXPECT_NE(message.find(std::strerror(error)), std::string::npos)
                    << what << ": " << message;
                // Past the rename the new record is in place; the folder sync is what failed.
                EXPECT_EQ(LoadMain(), k > commitCall ? SampleRecord(3) : SampleRecord(2)) << what;
                // The next save works and clears what the failed one left.
                store->SaveData("player", SampleRecord(4), FileFormat::Binary, true, "pw");
                for (const auto& entry : std::filesystem::directory_iterator(
                         folder / ("run" + std::to_string(injected))))
                    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos)
                        << what << ": " << entry.path();
            }
        }
    }
    RecordProperty("injectedFaults", injected);
}

TEST_F(AtomicFileTest, BackupHoldsThePreviousContent) {
    const auto path = File("f");
    AtomicFile::Write(path, wd::Bytes{1}, true);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(path)));
    AtomicFile::Write(path, wd::Bytes{2}, true);
    AtomicFile::Write(path, wd::Bytes{3}, false);
    EXPECT_EQ(ReadAll(path), wd::Bytes{3});
    EXPECT_EQ(ReadAll(AtomicFile::BackupPath(path)), wd::Bytes{1});
}

TEST_F(AtomicFileTest, MovingAsideNeverReplacesAnEarlierDamagedFile) {
    const auto path = File("f");
    std::set<std::filesystem::path> moved;
    for (std::uint8_t n = 0; n < 3; ++n) {
        WriteAll(path, {n});
        const auto aside = AtomicFile::MoveAside(path);
        ASSERT_TRUE(aside);
        EXPECT_EQ(ReadAll(*aside), wd::Bytes{n});
        moved.insert(*aside);
    }
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(AtomicFile::MoveAside(path));
}

TEST_F(AtomicFileTest, LeftoversOfAKilledWriterAreRemovedOnTheNextWrite) {
    for (const char* name : {"f.tmp-1-0", "f.bak.tmp-2-1", "g.tmp-1-0", "f.keep"})
        WriteAll(File(name), {9});
    AtomicFile::Write(File("f"), wd::Bytes{1});
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"f", "f.keep", "g.tmp-1-0"}));
}

TEST_F(AtomicFileTest, ReadOfAMissingFileNamesItAndTheCause) {
    try {
        AtomicFile::Read(File("missing"));
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
        EXPECT_NE(std::string(e.what()).find(File("missing").string()), std::string::npos);
    }
}

}  // namespace
}  // namespace storetest
