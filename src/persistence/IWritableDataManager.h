// The store of writable data records: one file per key plus the list of saved keys.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "framework/SaveWriter.h"
#include "persistence/Bytes.h"
#include "persistence/SerializationHelper.h"
#include "persistence/WritableDataError.h"

namespace Orin::Core::Architecture::WritableData {

class IWritableDataManager {
public:
    virtual ~IWritableDataManager() = default;

    virtual bool ContainsKey(const std::string& key) const = 0;
    virtual void DeleteData(const std::string& key) = 0;
    virtual void DeleteAllData() = 0;

    // The clear bytes of a key's record file (or its backup); WritableDataError when the file
    // cannot be read or decrypted.
    virtual Bytes LoadRecordBytes(const std::string& key, bool useEncryption,
                                  const std::string& password, bool fromBackup) = 0;
    // Writes a key's record file from clear bytes and lists the key. keepPreviousAsBackup: the
    // file being replaced is a good record, so it becomes the backup.
    virtual void SaveRecordBytes(const std::string& key, const Bytes& clearBytes,
                                 bool useEncryption, const std::string& password,
                                 bool keepPreviousAsBackup) = 0;
    // SaveRecordBytes on the save writer: the bytes and the paths are taken now, the file is
    // written off the main thread. `previousIsGood` judges the clear bytes of the file being
    // replaced there (a good record becomes the backup); `done` runs on the main thread.
    virtual void SubmitRecordBytes(SaveWriter& writer, const std::string& key, Bytes clearBytes,
                                   bool useEncryption, const std::string& password,
                                   std::function<bool(const Bytes&)> previousIsGood,
                                   SaveWriter::Done done) = 0;
    // Renames a damaged record file out of the way; nothing when it does not exist.
    virtual std::optional<std::filesystem::path> MoveRecordAside(const std::string& key) = 0;
    // The same name as MoveRecordAside, but the record file stays where it is.
    virtual std::optional<std::filesystem::path> CopyRecordAside(const std::string& key) = 0;
    virtual std::string RecordPath(const std::string& key, bool backup) const = 0;

    template <WritableRecord T>
    T LoadData(const std::string& key, FileFormat fileFormat, bool useEncryption,
               const std::string& password) {
        return Decode<T>(key, fileFormat, useEncryption, password, false);
    }

    template <WritableRecord T>
    T LoadBackupData(const std::string& key, FileFormat fileFormat, bool useEncryption,
                     const std::string& password) {
        return Decode<T>(key, fileFormat, useEncryption, password, true);
    }

    // `usable`, when given, tells a decoded record the game can use from one it must refuse.
    template <WritableRecord T>
    void SaveData(const std::string& key, const T& data, FileFormat fileFormat, bool useEncryption,
                  const std::string& password,
                  const std::function<bool(const T&)>& usable = nullptr) {
        const Bytes clear = SerializationHelper::Serialize(data, fileFormat);
        // A damaged or refused file must not push the last good backup out.
        bool previousIsGood = false;
        try {
            const T previous = Decode<T>(key, fileFormat, useEncryption, password, false);
            previousIsGood = !usable || usable(previous);
        } catch (const std::exception&) {
        }
        SaveRecordBytes(key, clear, useEncryption, password, previousIsGood);
    }

    // SaveData through the save writer. The record is serialized now, on the calling thread;
    // `usable` must hold nothing the main thread changes (it runs on the writer).
    template <WritableRecord T>
    void SubmitData(SaveWriter& writer, const std::string& key, const T& data,
                    FileFormat fileFormat, bool useEncryption, const std::string& password,
                    std::function<bool(const T&)> usable, SaveWriter::Done done) {
        Bytes clear = SerializationHelper::Serialize(data, fileFormat);
        auto previousIsGood = [fileFormat, usable = std::move(usable)](const Bytes& previous) {
            try {
                const T decoded = SerializationHelper::Deserialize<T>(previous, fileFormat);
                return !usable || usable(decoded);
            } catch (const std::exception&) {
                return false;
            }
        };
        SubmitRecordBytes(writer, key, std::move(clear), useEncryption, password,
                          std::move(previousIsGood), std::move(done));
    }

private:
    template <WritableRecord T>
    T Decode(const std::string& key, FileFormat fileFormat, bool useEncryption,
             const std::string& password, bool fromBackup) {
        const Bytes clear = LoadRecordBytes(key, useEncryption, password, fromBackup);
        try {
            return SerializationHelper::Deserialize<T>(clear, fileFormat);
        } catch (const NotImplementedError&) {
            throw;
        } catch (const std::exception& e) {
            throw WritableDataError(RecordPath(key, fromBackup), e.what());
        }
    }
};

}  // namespace Orin::Core::Architecture::WritableData
