#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>

#include "framework/SaveWriter.h"

namespace Orin::Core::Architecture::WritableData {

int FileSystemCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileSystemCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
ssize_t FileSystemCalls::Read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}
int FileSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileSystemCalls::Close(int fd) {
    return ::close(fd);
}
int FileSystemCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystemCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}
int FileSystemCalls::Unlink(const char* path) {
    return ::unlink(path);
}

namespace {

FileSystemCalls realCalls;
FileSystemCalls* calls = &realCalls;
bool syncEnabled = true;
std::atomic<unsigned> temporaryCounter{0};

constexpr std::string_view TemporaryMarker = ".tmp-";

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    std::string name = path.string();
    name += TemporaryMarker;
    name += std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter.fetch_add(1));
    return name;
}

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Writes one complete temporary file and returns its name; removes it again on any failure.
std::filesystem::path WriteTemporary(const std::filesystem::path& path,
                                     std::span<const std::uint8_t> bytes) {
    const auto temporary = TemporaryName(path);
    const std::string context = "cannot write " + path.string();
    int fd = calls->Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Throw(errno, context + ": cannot create " + temporary.filename().string());

    auto abandon = [&](const char* step) {
        const int error = errno;
        if (fd >= 0) calls->Close(fd);
        calls->Unlink(temporary.c_str());
        Throw(error, context + ": " + step);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls->Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            abandon("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (syncEnabled && calls->Fsync(fd) != 0) abandon("fsync");
    const int closed = calls->Close(fd);
    fd = -1;
    if (closed != 0) abandon("close");
    return temporary;
}

// Points BackupPath(path) at the content path holds now (a hard link, or a copy where the file
// system has none). Nothing to do when path does not exist yet.
void ReplaceBackup(const std::filesystem::path& path) {
    const auto backup = AtomicFile::BackupPath(path);
    // After a save that failed at its last step the backup already is the record file; rename()
    // between two links of one file would succeed and leave the temporary link behind.
    std::error_code notThere;
    if (std::filesystem::equivalent(path, backup, notThere)) return;
    const auto temporary = TemporaryName(backup);
    if (calls->Link(path.c_str(), temporary.c_str()) == 0) {
        if (calls->Rename(temporary.c_str(), backup.c_str()) != 0) {
            const int error = errno;
            calls->Unlink(temporary.c_str());
            Throw(error, "cannot write " + backup.string() + ": rename");
        }
        return;
    }
    const int error = errno;
    if (error == ENOENT) return;
    if (error != EPERM && error != EXDEV && error != EMLINK && error != ENOTSUP &&
        error != EOPNOTSUPP)
        Throw(error, "cannot write " + backup.string() + ": link");
    AtomicFile::Write(backup, AtomicFile::Read(path), false);
}

void SyncFolder(const std::filesystem::path& path) {
    const auto folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string context =
        "cannot sync the folder of " + path.string() + " (the new content is in place)";
    const int fd = calls->Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) Throw(errno, context + ": open");
    if (calls->Fsync(fd) != 0) {
        const int error = errno;
        calls->Close(fd);
        Throw(error, context + ": fsync");
    }
    if (calls->Close(fd) != 0) Throw(errno, context + ": close");
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       bool keepBackup) {
    RemoveLeftovers(path);
    const auto temporary = WriteTemporary(path, bytes);
    if (keepBackup) {
        try {
            ReplaceBackup(path);
        } catch (...) {
            calls->Unlink(temporary.c_str());
            throw;
        }
    }
    if (calls->Rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        calls->Unlink(temporary.c_str());
        Throw(error, "cannot write " + path.string() + ": rename");
    }
    if (syncEnabled) SyncFolder(path);
}

Bytes AtomicFile::Read(const std::filesystem::path& path) {
    const std::string context = "cannot read " + path.string();
    const int fd = calls->Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) Throw(errno, context + ": open");
    Bytes content;
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = calls->Read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            calls->Close(fd);
            Throw(error, context + ": read");
        }
        if (n == 0) break;
        content.insert(content.end(), chunk, chunk + n);
    }
    calls->Close(fd);
    return content;
}

std::filesystem::path AtomicFile::BackupPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".bak");
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return std::nullopt;
    const std::string stem = path.string() + ".damaged-" + UtcStamp();
    for (int n = 0;; ++n) {
        const std::filesystem::path candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
        // link() never replaces an existing file, so an earlier damaged copy is never lost.
        if (calls->Link(path.c_str(), candidate.c_str()) == 0) {
            calls->Unlink(path.c_str());
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (std::filesystem::exists(candidate, ignored)) continue;
        if (calls->Rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        Throw(errno, "cannot move " + path.string() + " aside");
    }
}

std::optional<std::filesystem::path> AtomicFile::CopyAside(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return std::nullopt;
    const std::string stem = path.string() + ".damaged-" + UtcStamp();
    for (int n = 0;; ++n) {
        const std::filesystem::path candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (calls->Link(path.c_str(), candidate.c_str()) == 0) return candidate;
        if (errno == EEXIST || std::filesystem::exists(candidate, ignored)) continue;
        // A folder without hard links gets a plain copy.
        std::error_code error;
        if (std::filesystem::copy_file(path, candidate, error)) return candidate;
        Throw(error.value(), "cannot copy " + path.string() + " aside");
    }
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    const auto folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string prefixes[] = {
        path.filename().string() + std::string(TemporaryMarker),
        BackupPath(path).filename().string() + std::string(TemporaryMarker)};
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        for (const auto& prefix : prefixes)
            if (name.starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
    }
}

void AtomicFile::SetFileSystemCalls(FileSystemCalls* replacement) {
    // Never swapped under a write the save writer is making.
    Orin::Core::SaveWriter::Current().WaitIdle();
    calls = replacement ? replacement : &realCalls;
}

void AtomicFile::SetSyncEnabledForBenchmark(bool enabled) {
    syncEnabled = enabled;
}

}  // namespace Orin::Core::Architecture::WritableData
