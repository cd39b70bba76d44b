// The file store: "WritableData_{key}.Orin" per record and the key list "DatakeyList".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/WritableDataManagerProvider.h"

namespace Orin::Core::Architecture::WritableData {

class WritableDataManagerProvider::WritableDataManager final : public IWritableDataManager {
public:
    static constexpr std::string_view KeysListKey = "DatakeyList";
    // A record is a few kilobytes; a file far larger is damage, refused before it is read into
    // memory.
    static constexpr std::uintmax_t MaxRecordFileSize = 1 << 20;

    // "WritableData_{0}.Orin"; a key that is empty, holds '/' or names the key list is refused.
    static std::string RecordFileName(std::string_view key);

    // Loads the key list. A damaged list falls back to its backup, then to the record files in
    // the folder; a missing one to the record files (and their backups) in the folder. Either
    // way it is logged and the list rewritten; a folder without record files is left as it is.
    WritableDataManager();

    const std::vector<std::string>& Keys() const { return keys; }

    bool ContainsKey(const std::string& key) const override;
    void DeleteData(const std::string& key) override;
    void DeleteAllData() override;
    Bytes LoadRecordBytes(const std::string& key, bool useEncryption, const std::string& password,
                          bool fromBackup) override;
    void SaveRecordBytes(const std::string& key, const Bytes& clearBytes, bool useEncryption,
                         const std::string& password, bool keepPreviousAsBackup) override;
    void SubmitRecordBytes(SaveWriter& writer, const std::string& key, Bytes clearBytes,
                           bool useEncryption, const std::string& password,
                           std::function<bool(const Bytes&)> previousIsGood,
                           SaveWriter::Done done) override;
    std::optional<std::filesystem::path> MoveRecordAside(const std::string& key) override;
    std::optional<std::filesystem::path> CopyRecordAside(const std::string& key) override;
    std::string RecordPath(const std::string& key, bool backup) const override;

private:
    // Fills `keys`; true when the list was rebuilt and should be written again.
    bool LoadKeys();
    void SaveKeys();
    std::vector<std::string> KeysFromRecordFiles() const;
    // Adds the record files the loaded list leaves out; true when it added any.
    bool ListUnlistedRecordFiles();

    std::vector<std::string> keys;
    bool keyListFileIsGood = false;
    // A key was listed in memory whose list has not reached its file yet.
    bool keyListUnwritten = false;
};

using WritableDataManager = WritableDataManagerProvider::WritableDataManager;

}  // namespace Orin::Core::Architecture::WritableData
