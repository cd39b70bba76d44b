#include "persistence/WritableDataManager.h"

#include <algorithm>
#include <system_error>

#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "persistence/AtomicFile.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/SimpleEncryption.h"

namespace Orin::Core::Architecture::WritableData {
namespace {

constexpr std::string_view RecordPrefix = "WritableData_";
constexpr std::string_view RecordSuffix = ".Orin";
constexpr std::string_view BackupSuffix = ".bak";

// The key list as a record of its own, so it gets the class check and the digest.
struct DataKeyList {
    static constexpr std::string_view ClassName = "DatakeyList";
    std::vector<std::string> keys;
};

void to_json(nlohmann::ordered_json& j, const DataKeyList& list) {
    j = {{"keys", list.keys}};
}
void from_json(const nlohmann::ordered_json& j, DataKeyList& list) {
    j.at("keys").get_to(list.keys);
}

std::string KeyListFileName() {
    return std::string(RecordPrefix) + std::string(WritableDataManager::KeysListKey) +
           std::string(RecordSuffix);
}

std::vector<std::string> DecodeKeys(const Bytes& bytes) {
    auto keys = BinarySerializationHelper::Deserialize<DataKeyList>(bytes).keys;
    for (const auto& key : keys)
        WritableDataManager::RecordFileName(key);  // refuses unusable names
    return keys;
}

}  // namespace

std::string WritableDataManager::RecordFileName(std::string_view key) {
    if (key.empty() || key == KeysListKey || key.find('/') != std::string_view::npos ||
        key.find('\0') != std::string_view::npos)
        throw std::invalid_argument("unusable data key \"" + std::string(key) + "\"");
    return std::string(RecordPrefix) + std::string(key) + std::string(RecordSuffix);
}

WritableDataManager::WritableDataManager() {
    if (!LoadKeys()) return;
    try {
        SaveKeys();
    } catch (const std::exception& e) {
        OrinLog::LogWarning(std::string("cannot rewrite the key list: ") + e.what());
    }
}

bool WritableDataManager::LoadKeys() {
    const std::string name = KeyListFileName();
    if (!PersistentFileHelper::FileExist(name)) {
        // A lost list must not turn the records beside it into a first launch that overwrites
        // them; a folder without record files is a first launch and stays untouched.
        keys = KeysFromRecordFiles();
        if (keys.empty()) return false;
        std::string listed;
        for (const auto& key : keys) listed += (listed.empty() ? "" : ", ") + key;
        OrinLog::LogWarning(PersistentFileHelper::GetPath(name) +
                            " is missing; listed the record files in the folder (" + listed + ")");
        return true;
    }
    try {
        keys = DecodeKeys(PersistentFileHelper::LoadFile(name));
        keyListFileIsGood = true;
        return ListUnlistedRecordFiles();
    } catch (const std::exception& damaged) {
        std::string line =
            PersistentFileHelper::GetPath(name) + " could not be loaded (" + damaged.what() + "); ";
        try {
            keys = DecodeKeys(PersistentFileHelper::LoadBackupFile(name));
            line += "using its backup";
        } catch (const std::exception& backupError) {
            const auto aside = PersistentFileHelper::MoveAside(name);
            keys = KeysFromRecordFiles();
            line += std::string("its backup neither (") + backupError.what() + "); moved it to " +
                    (aside ? aside->string() : std::string("nowhere")) +
                    " and listed the record files in the folder";
        }
        OrinLog::LogWarning(line);
        return true;
    }
}

bool WritableDataManager::ListUnlistedRecordFiles() {
    // A list that leaves out a record beside it would make that record's next load a first
    // launch and its save overwrite the player's progress with a default record.
    std::string added;
    for (const auto& key : KeysFromRecordFiles()) {
        if (ContainsKey(key)) continue;
        keys.push_back(key);
        added += (added.empty() ? "" : ", ") + key;
    }
    if (added.empty()) return false;
    OrinLog::LogWarning(PersistentFileHelper::GetPath(KeyListFileName()) +
                        " left out record files in the folder; listed them (" + added + ")");
    return true;
}

bool WritableDataManager::ContainsKey(const std::string& key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void WritableDataManager::DeleteData(const std::string& key) {
    const std::string name = RecordFileName(key);
    std::error_code ignored;
    std::filesystem::remove(PersistentFileHelper::GetPath(name), ignored);
    std::filesystem::remove(PersistentFileHelper::GetBackupPath(name), ignored);
    std::erase(keys, key);
    SaveKeys();
}

void WritableDataManager::DeleteAllData() {
    keys.clear();
    SaveKeys();
}

Bytes WritableDataManager::LoadRecordBytes(const std::string& key, bool useEncryption,
                                           const std::string& password, bool fromBackup) {
    const std::string name = RecordFileName(key);
    const std::string path = RecordPath(key, fromBackup);
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    if (!unknown && size > MaxRecordFileSize) {
        throw WritableDataError(path, "the file holds " + std::to_string(size) +
                                          " bytes, more than a record may (" +
                                          std::to_string(MaxRecordFileSize) + ")");
    }
    Bytes content;
    try {
        content = fromBackup ? PersistentFileHelper::LoadBackupFile(name)
                             : PersistentFileHelper::LoadFile(name);
    } catch (const std::system_error& e) {
        throw WritableDataError(path, e.code().message());
    }
    if (!useEncryption) return content;
    try {
        return SimpleEncryption::Decrypt(content, password);
    } catch (const std::exception& e) {
        throw WritableDataError(path, e.what());
    }
}

void WritableDataManager::SaveRecordBytes(const std::string& key, const Bytes& clearBytes,
                                          bool useEncryption, const std::string& password,
                                          bool keepPreviousAsBackup) {
    const std::string name = RecordFileName(key);
    const Bytes content =
        useEncryption ? SimpleEncryption::Encrypt(clearBytes, password) : clearBytes;
    PersistentFileHelper::SaveFile(content, name, keepPreviousAsBackup);
    if (ContainsKey(key)) return;
    keys.push_back(key);
    try {
        SaveKeys();
    } catch (...) {
        keys.pop_back();  // the list on disk does not have it either
        throw;
    }
}

void WritableDataManager::SubmitRecordBytes(SaveWriter& writer, const std::string& key,
                                            Bytes clearBytes, bool useEncryption,
                                            const std::string& password,
                                            std::function<bool(const Bytes&)> previousIsGood,
                                            SaveWriter::Done done) {
    const std::string path = RecordPath(key, false);
    if (!ContainsKey(key)) {
        keys.push_back(key);
        keyListUnwritten = true;
    }
    // The list goes with the record's write, after it, as SaveRecordBytes does; a list that
    // failed to reach its file goes with the next one.
    std::optional<Bytes> keyList;
    if (keyListUnwritten) keyList = BinarySerializationHelper::Serialize(DataKeyList{keys});
    const std::string listPath = PersistentFileHelper::GetPath(KeyListFileName());
    const bool listBackup = keyListFileIsGood;
    const std::string salt = useEncryption ? SimpleEncryption::Salt() : std::string();
    auto job = [path, listPath, clear = std::move(clearBytes), useEncryption, password, salt,
                previousIsGood = std::move(previousIsGood), keyList = std::move(keyList),
                listBackup] {
        // A damaged or refused file must not push the last good backup out.
        bool keepPrevious = false;
        try {
            std::error_code unknown;
            const std::uintmax_t size = std::filesystem::file_size(path, unknown);
            if (!unknown && size <= MaxRecordFileSize) {
                Bytes previous = AtomicFile::Read(path);
                if (useEncryption) previous = SimpleEncryption::Decrypt(previous, password, salt);
                keepPrevious = previousIsGood(previous);
            }
        } catch (const std::exception&) {
        }
        const Bytes content =
            useEncryption ? SimpleEncryption::Encrypt(clear, password, salt) : clear;
        AtomicFile::Write(path, content, keepPrevious);
        if (keyList) AtomicFile::Write(listPath, *keyList, listBackup);
    };
    const bool carriesList = keyListUnwritten;
    writer.Submit(path, std::move(job),
                  [this, carriesList, done = std::move(done)](std::exception_ptr failure) {
                      if (!failure && carriesList) {
                          keyListUnwritten = false;
                          keyListFileIsGood = true;
                      }
                      if (done) done(failure);
                  });
}

std::optional<std::filesystem::path> WritableDataManager::MoveRecordAside(const std::string& key) {
    return PersistentFileHelper::MoveAside(RecordFileName(key));
}

std::optional<std::filesystem::path> WritableDataManager::CopyRecordAside(const std::string& key) {
    return PersistentFileHelper::CopyAside(RecordFileName(key));
}

std::string WritableDataManager::RecordPath(const std::string& key, bool backup) const {
    const std::string name = RecordFileName(key);
    return backup ? PersistentFileHelper::GetBackupPath(name) : PersistentFileHelper::GetPath(name);
}

void WritableDataManager::SaveKeys() {
    PersistentFileHelper::SaveFile(BinarySerializationHelper::Serialize(DataKeyList{keys}),
                                   KeyListFileName(), keyListFileIsGood);
    keyListFileIsGood = true;
}

std::vector<std::string> WritableDataManager::KeysFromRecordFiles() const {
    std::vector<std::string> found;
    std::error_code error;
    std::filesystem::directory_iterator it(PersistentFileHelper::DataFolder(), error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A record whose file is gone but whose backup is left is a record too.
        std::string_view stem = name;
        if (stem.ends_with(BackupSuffix)) stem.remove_suffix(BackupSuffix.size());
        if (!stem.starts_with(RecordPrefix) || !stem.ends_with(RecordSuffix)) continue;
        const std::string key(stem.substr(RecordPrefix.size(),
                                          stem.size() - RecordPrefix.size() - RecordSuffix.size()));
        if (!key.empty() && key != KeysListKey) found.push_back(key);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::unique_ptr<IWritableDataManager>& WritableDataManagerProvider::Manager() {
    // One store for the run; a new run context reads the folder afresh.
    struct ManagerRun {
        std::unique_ptr<IWritableDataManager> manager;
    };
    return Orin::Core::RunContext::Current().Get<ManagerRun>().manager;
}

IWritableDataManager& WritableDataManagerProvider::GetManager() {
    auto& manager = Manager();
    if (!manager) manager = std::make_unique<WritableDataManager>();
    return *manager;
}

void WritableDataManagerProvider::ResetManager() {
    // Its writes' completions point at it.
    Orin::Core::SaveWriter::Current().Flush();
    Manager().reset();
}

}  // namespace Orin::Core::Architecture::WritableData
