// The database under both key-value stores: its settings, its errors and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/KeyValueDatabase.h"
#include "engine/PlayerPrefs.h"
#include "framework/OrinLog.h"
#include "support/TempFolder.h"

namespace {

using Orin::Core::LogLevel;
using Orin::Core::OrinLog;

using TempFolder = testsupport::TempFolder;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& path, std::size_t offset, const std::string& bytes) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class KeyValueDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrinLog::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override { OrinLog::SetSink({}); }

    std::filesystem::path DatabaseFile() const { return folder.path / KeyValueDatabase::FileName; }
    std::vector<std::filesystem::path> AsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder;
    std::vector<std::string> warnings;
};

TEST_F(KeyValueDatabaseTest, OpensInWalModeWithFullSync) {
    KeyValueDatabase db(folder.path);
    EXPECT_EQ(db.Path(), DatabaseFile());
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.QueryText("PRAGMA synchronous"), "2");  // FULL
    EXPECT_EQ(db.QueryText("PRAGMA locking_mode"), "exclusive");
    EXPECT_TRUE(warnings.empty());
}

// The WAL index lives in heap memory: no -shm file is mapped, so a full disk cannot fault it
// with SIGBUS. Under the exclusive lock every handle of the process shares one connection, so
// stores opened beside each other (and reopened ones) still see each other's saves.
TEST_F(KeyValueDatabaseTest, HandlesShareOneConnectionAndNoWalIndexFileIsMapped) {
    const auto shm = std::filesystem::path(DatabaseFile().string() + "-shm");
    PlayerPrefs first(folder.path);
    PlayerPrefs second(folder.path);
    KeyValueDatabase raw(folder.path);
    first.SetInt("a", 1);
    first.Save();
    second.SetString("b", std::string(5000, 'b'));
    second.Save();
    EXPECT_EQ(raw.QueryText("SELECT value FROM player_prefs WHERE key = 'a'"), "1");
    EXPECT_EQ(PlayerPrefs(folder.path).GetString("b").size(), 5000u);
    {
        KeyValueDatabase::Transaction transaction(raw);
        raw.Execute("INSERT INTO player_prefs (key, type, value) VALUES ('c', 0, 3)");
        transaction.Commit();
    }
    EXPECT_EQ(PlayerPrefs(folder.path).GetInt("c"), 3);
    EXPECT_FALSE(std::filesystem::exists(shm)) << "the WAL index went to a mapped file";
    EXPECT_TRUE(warnings.empty());
}

// The journal stays small however many writes come: on a nearly full device it must not take
// the room the other saves need.
TEST_F(KeyValueDatabaseTest, TheJournalStaysSmallOverManyWrites) {
    const auto wal = std::filesystem::path(DatabaseFile().string() + "-wal");
    PlayerPrefs prefs(folder.path);
    std::uintmax_t largest = 0;
    for (int i = 0; i < 200; ++i) {
        prefs.SetInt("counter" + std::to_string(i % 10), i);
        prefs.Save();
        std::error_code missing;
        largest = std::max(largest, std::filesystem::file_size(wal, missing));
    }
    EXPECT_GT(largest, 0u);
    // The limit, plus the transaction that made the checkpoint due.
    EXPECT_LE(largest, static_cast<std::uintmax_t>(KeyValueDatabase::JournalSizeLimit) + 3 * 4120);
    EXPECT_EQ(PlayerPrefs(folder.path).GetInt("counter9"), 199);
}

// A database that cannot grow says the storage is full, and the preferences keep their pending
// changes for the next flush, which succeeds once there is room again.
TEST_F(KeyValueDatabaseTest, AFullDatabaseSaysSoAndKeepsThePendingChanges) {
    KeyValueDatabase limits(folder.path);
    PlayerPrefs prefs(folder.path);
    prefs.SetInt("small", 1);
    prefs.Save();
    const std::string pages = *limits.QueryText("PRAGMA page_count");
    limits.Execute("PRAGMA max_page_count=" + pages);  // stands in for a full device
    for (int i = 0; i < 20; ++i) prefs.SetString("big" + std::to_string(i), std::string(4000, 'x'));
    try {
        prefs.Save();
        FAIL() << "saved past the database's room";
    } catch (const KeyValueDatabaseError& error) {
        EXPECT_TRUE(error.StorageFull()) << error.what();
        EXPECT_NE(std::string(error.what()).find("storage is full"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(DatabaseFile().string()), std::string::npos);
    }
    EXPECT_FALSE(PlayerPrefs(folder.path).HasKey("big0")) << "the failed flush was rolled back";
    limits.Execute("PRAGMA max_page_count=1000000");
    prefs.Save();
    EXPECT_EQ(PlayerPrefs(folder.path).GetString("big19").size(), 4000u);
    EXPECT_EQ(PlayerPrefs(folder.path).GetInt("small"), 1);
}

TEST_F(KeyValueDatabaseTest, ErrorsNameTheFileAndCarrySqlitesMessage) {
    const std::filesystem::path missing = folder.path / "no" / "such" / "folder";
    try {
        KeyValueDatabase db(missing);
        FAIL() << "opened a database in a missing folder";
    } catch (const KeyValueDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find((missing / KeyValueDatabase::FileName).string()),
                  std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("unable to open"), std::string::npos)
            << error.what();
    }
    KeyValueDatabase db(folder.path);
    try {
        KeyValueDatabase::Statement bad(db, "SELECT value FROM no_such_table");
        FAIL() << "prepared a query on a missing table";
    } catch (const KeyValueDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find(DatabaseFile().string()), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("no such table"), std::string::npos)
            << error.what();
    }
}

// A damaged file is moved aside whole, a new one replaces it, and a warning says where it went.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueDatabaseDamageTest : public KeyValueDatabaseTest,
                                   public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KeyValueDatabaseDamageTest, DamagedFileIsMovedAsideAndRecreated) {
    {
        PlayerPrefs prefs(folder.path);
        for (int i = 0; i < 200; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        prefs.Save();
        KeyValueDatabase db(folder.path);
        db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    GetParam().damage(DatabaseFile());
    const std::string damaged = ReadAll(DatabaseFile());

    PlayerPrefs prefs(folder.path);
    EXPECT_FALSE(prefs.HasKey("key0"));
    prefs.SetInt("fresh", 1);
    prefs.Save();
    EXPECT_EQ(PlayerPrefs(folder.path).GetInt("fresh"), 1);

    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(DatabaseFile().string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Damage, KeyValueDatabaseDamageTest,
    ::testing::Values(DamageCase{"NotADatabase",
                                 [](const std::filesystem::path& file) {
                                     std::ofstream(file, std::ios::binary | std::ios::trunc)
                                         << std::string(4096, '\x5a');
                                 }},
                      DamageCase{"DamagedPages",
                                 [](const std::filesystem::path& file) {
                                     // Keep the header, scribble over the table's pages.
                                     Overwrite(file, 4096, std::string(8192, '\xff'));
                                 }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// A stored preference past the int range (written by something else, or damaged) is no value at
// all: it is not wrapped into range (2^40 + 2 would read as 2), and the counters checked on read
// fall back to their default outside their own range.
TEST_F(KeyValueDatabaseTest, AStoredIntPastItsRangeReadsAsAbsent) {
    {
        PlayerPrefs prefs(folder.path);
        prefs.SetInt("keyIndexTheme", 1);
        prefs.SetInt("processTube", 150);
        prefs.Save();
    }
    {
        KeyValueDatabase raw(folder.path);
        KeyValueDatabase::Statement update(
            raw, "UPDATE player_prefs SET value = ?1 WHERE key = 'keyIndexTheme'");
        update.Bind(1, (std::int64_t{1} << 40) + 2);
        update.Step();
    }
    PlayerPrefs reopened(folder.path);
    EXPECT_FALSE(reopened.HasKey("keyIndexTheme"));
    EXPECT_EQ(reopened.GetInt("keyIndexTheme", 0), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("keyIndexTheme"), std::string::npos) << warnings[0];
    EXPECT_EQ(reopened.GetIntWithin("processTube", 0, 100, 0), 0);
    EXPECT_EQ(reopened.GetIntWithin("processTube", 0, 200, 0), 150);
}

}  // namespace
