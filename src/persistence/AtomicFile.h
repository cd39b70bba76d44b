// Replaces a file's content so that a crash or power cut leaves the old or the new content whole.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>

#include "persistence/Bytes.h"

namespace Orin::Core::Architecture::WritableData {

// The system calls a save makes, behind an interface so tests can make any one of them fail.
// Each returns what the POSIX call returns and sets errno the same way.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual ssize_t Read(int fd, void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

class AtomicFile {
public:
    // Writes a temporary file in the same folder, flushes and fsyncs it, renames it over path and
    // fsyncs the folder. With keepBackup the content path held before becomes BackupPath(path).
    // Throws std::system_error naming the path and the cause; on any failure before the rename,
    // path still holds its previous content. A failed fsync is never retried: the temporary file
    // is dropped and the next write starts a fresh one.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      bool keepBackup = false);

    // Reads a whole file; throws std::system_error naming the path and the cause.
    static Bytes Read(const std::filesystem::path& path);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    // Moves a damaged file to "<name>.damaged-<UTC time>[-n]" without ever replacing another
    // file; returns the new path, or nothing when path does not exist.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
    // The damaged file under the same name as MoveAside gives, left in place as well: a hard
    // link, so the copy keeps this content when the file is replaced later.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path);

    // Deletes temporary files a killed writer left beside path.
    static void RemoveLeftovers(const std::filesystem::path& path);

    // Fault injection for tests; nullptr restores the real calls.
    static void SetFileSystemCalls(FileSystemCalls* calls);
    // Benchmarks measure with and without fsync; the game always syncs.
    static void SetSyncEnabledForBenchmark(bool enabled);
};

}  // namespace Orin::Core::Architecture::WritableData
