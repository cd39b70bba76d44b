// The game on a real, nearly full file system: a loop-mounted ext4 image with 1 KB blocks (where
// a mapped SQLite index used to die of SIGBUS). Needs root and a working loop mount; where the
// machine cannot mount one the test is skipped, and the fault-injecting unit tests of the saver
// and the key-value database stand in for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::RunProgram;

bool Shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

class FullDiskProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(testsupport::Binary)) << testsupport::Binary;
        root = fs::temp_directory_path() / ("ws-fulldisk-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "mnt");
        image = root / "disk.img";
    }
    void TearDown() override {
        Unmount();
        fs::remove_all(root);
    }

    // A fresh 1 MB ext4 with 1 KB blocks, filled until `freeKilobytes` are left; false when this
    // machine cannot make or mount one.
    bool MountNearlyFull(long freeKilobytes) {
        Unmount();
        fs::remove(image);
        {
            const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::ftruncate(fd, 1 << 20) != 0) return false;
            ::close(fd);
        }
        if (!Shell("mkfs.ext4 -q -F -b 1024 -m 0 -O ^has_journal " + image.string())) return false;
        if (!Shell("mount -o loop " + image.string() + " " + (root / "mnt").string())) return false;
        mounted = true;
        fs::create_directories(DataDir());
        struct statvfs info {};
        if (::statvfs((root / "mnt").c_str(), &info) != 0) return false;
        const long available = static_cast<long>(info.f_bavail * info.f_frsize / 1024);
        if (available > freeKilobytes) {
            const int fd = ::open((root / "mnt" / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            if (fd < 0) return false;
            const int filled = ::posix_fallocate(fd, 0, (available - freeKilobytes) * 1024);
            ::close(fd);
            if (filled != 0) return false;
        }
        return true;
    }
    void FreeTheSpace() { fs::remove(root / "mnt" / "filler"); }
    void Unmount() {
        if (mounted) Shell("umount " + (root / "mnt").string());
        mounted = false;
    }
    fs::path DataDir() const { return root / "mnt" / "data"; }

    fs::path root;
    fs::path image;
    bool mounted = false;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// From nearly no room to a few saves' worth: the game never dies of a signal, every error it
// reports about saving says the storage is full, it reports each problem once rather than per
// frame, and once room returns the next run starts from what was saved.
TEST_F(FullDiskProcessTest, ANearlyFullDiskOfSmallBlocksNeverKillsTheGame) {
    for (const long freeKilobytes : {6L, 20L, 32L, 44L, 60L}) {
        SCOPED_TRACE(std::to_string(freeKilobytes) + " KB free");
        if (!MountNearlyFull(freeKilobytes))
            GTEST_SKIP() << "cannot make and loop-mount a small ext4 image here";
        const Outcome run = RunProgram(
            {"--headless", "--autoplay", "3", "--data-dir", DataDir().string()}, root / "err.txt");
        ASSERT_NE(run.status, -1) << "died of a signal:\n" << run.err;
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.err;
        const auto lines = Lines(run.err);
        EXPECT_LE(lines.size(), 12u) << run.err;
        int recordFailures = 0;
        for (const auto& line : lines) {
            recordFailures += line.find("cannot save the player record") != std::string::npos;
            const bool aboutStorage = line.find("cannot save") != std::string::npos ||
                                      line.find("cannot write") != std::string::npos ||
                                      line.find("disk is full") != std::string::npos;
            if (aboutStorage) {
                EXPECT_TRUE(line.find("storage full") != std::string::npos ||
                            line.find("storage is full") != std::string::npos)
                    << line;
            }
        }
        EXPECT_LE(recordFailures, 1) << "one line for the burst:\n" << run.err;

        FreeTheSpace();
        const Outcome again = RunProgram(
            {"--headless", "--frames", "150", "--data-dir", DataDir().string()}, root / "err.txt");
        ASSERT_NE(again.status, -1) << "died of a signal:\n" << again.err;
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_NE(again.out.find("startup: level="), std::string::npos) << again.out;
    }
}

}  // namespace
