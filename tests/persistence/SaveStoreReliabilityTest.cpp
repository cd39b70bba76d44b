// Both key-value stores under repeated SIGKILL: the file stays sound and no committed save is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/KeyValueDatabase.h"
#include "engine/PlayerPrefs.h"
#include "persistence/SaveStore.h"
#include "support/TempFolder.h"

namespace {

constexpr int Rounds = 300;

using TempFolder = testsupport::TempFolder;

std::string WriteKey(std::int32_t n) {
    return "write_" + std::to_string(n);
}

// The child: saves "write_<n>" = n for n = first, first + 1, ... and reports each n on `report`
// once SaveInt has returned; every fourth write also flushes the preference store.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, std::int32_t first,
                                   int report) {
    SaveStore store(folder);
    PlayerPrefs prefs(folder);
    for (std::int32_t n = first;; ++n) {
        store.SaveInt(WriteKey(n), n);
        if (::write(report, &n, sizeof n) != sizeof n) std::_Exit(3);
        if (n % 4 == 0) {
            prefs.SetInt("last_flushed", n);
            prefs.SetString("padding_" + std::to_string(n % 32), std::string(200, 'p'));
            prefs.Save();
        }
    }
}

// Reads every whole report until the pipe closes.
void ReadReports(int fd, std::size_t atLeast, std::vector<std::int32_t>& out, bool untilEof) {
    std::int32_t n = 0;
    std::size_t got = 0;
    while (untilEof || got < atLeast) {
        const ssize_t r = ::read(fd, &n, sizeof n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        ASSERT_EQ(r, static_cast<ssize_t>(sizeof n));  // writes of 4 bytes to a pipe are atomic
        out.push_back(n);
        ++got;
    }
}

TEST(SaveStoreReliabilityTest, KilledWritersLoseNoCommittedSaveAndLeaveASoundFile) {
    TempFolder folder;
    std::mt19937 random(20261223);
    std::set<std::int32_t> committed;
    std::int32_t next = 0;
    int killedWhileRunning = 0;

    for (int round = 0; round < Rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(folder.path, next, fds[1]);
        }
        ::close(fds[1]);
        std::vector<std::int32_t> reports;
        // Let it commit a few saves, then kill it at a varying point of the next one.
        ReadReports(fds[0], 1 + random() % 6, reports, false);
        ::usleep(static_cast<useconds_t>(random() % 1500));
        ::kill(child, SIGKILL);
        ReadReports(fds[0], 0, reports, true);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own in round " << round << ", status " << status;
        ++killedWhileRunning;
        ASSERT_FALSE(reports.empty());
        committed.insert(reports.begin(), reports.end());
        next = reports.back() + 1;
    }

    {
        KeyValueDatabase db(folder.path);
        EXPECT_EQ(db.QueryText("PRAGMA integrity_check"), "ok");
    }
    SaveStore store(folder.path);
    std::size_t lost = 0;
    for (const std::int32_t n : committed) {
        if (store.LoadInt(WriteKey(n), -1) != n) ++lost;
    }
    EXPECT_EQ(lost, 0u);
    PlayerPrefs prefs(folder.path);
    const int lastFlushed = prefs.GetInt("last_flushed", -1);
    EXPECT_GE(lastFlushed, 0);
    EXPECT_LE(lastFlushed, *committed.rbegin() + 1);
    std::printf("[ counts   ] %d writers killed, %zu committed saves reported, %zu lost\n",
                killedWhileRunning, committed.size(), lost);
    RecordProperty("writersKilled", killedWhileRunning);
    RecordProperty("committedSaves", static_cast<int>(committed.size()));
}

// Under the exclusive lock the two stores, and stores reopened beside them, share the process's
// one connection; once they close, another process opens the file at once and reads it all.
TEST(SaveStoreReliabilityTest, BothStoresWorkSideBySideAndReleaseTheFileWhenClosed) {
    TempFolder folder;
    constexpr std::int32_t Writes = 60;
    {
        SaveStore store(folder.path);
        PlayerPrefs prefs(folder.path);
        for (std::int32_t n = 0; n < Writes; ++n) {
            store.SaveInt(WriteKey(n), n);
            prefs.SetInt(WriteKey(n), -n);
            if (n % 7 == 0) prefs.Save();
        }
        prefs.Save();
        SaveStore reader(folder.path);
        PlayerPrefs prefsReader(folder.path);
        for (std::int32_t n = 0; n < Writes; ++n) {
            ASSERT_EQ(reader.LoadInt(WriteKey(n), -1), n);
            ASSERT_EQ(prefsReader.GetInt(WriteKey(n), 1), -n);
        }
        EXPECT_FALSE(std::filesystem::exists(store.DatabasePath().string() + "-shm"));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SaveStore store(folder.path);
            PlayerPrefs prefs(folder.path);
            for (std::int32_t n = 0; n < Writes; ++n)
                if (store.LoadInt(WriteKey(n), -1) != n || prefs.GetInt(WriteKey(n), 1) != -n)
                    std::_Exit(2);
            store.SaveInt("from_child", 1);
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: a value was missing, 3: the file was not released";
    EXPECT_EQ(SaveStore(folder.path).LoadInt("from_child", 0), 1);
}

}  // namespace
