// A configured writable data object: one record of type T with the settings for storing it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/OrinLog.h"
#include "persistence/FileFormat.h"
#include "persistence/IInspectorCommandObject.h"
#include "persistence/IWritableData.h"
#include "persistence/IWritableDataAssetHelper.h"
#include "persistence/WritableDataManager.h"

namespace Orin::Core::Architecture::WritableData {

template <WritableRecord T>
class WritableDataAsset : public IWritableData<T>,
                          public IWritableDataAssetHelper,
                          public Orin::Core::IInspectorCommandObject {
public:
    struct Settings {
        std::string key;
        std::string standAloneKey;
        FileFormat fileFormat = FileFormat::Binary;
        std::string password;
        bool encryptOnStandalone = false;
        bool encryptOnMobile = false;
        bool encryptOnEditor = false;
    };

    virtual ~WritableDataAsset() = default;

    // Loads on the first read of the run, then the live record.
    T& Data() override {
        if (!loadedData) LoadData();
        return currentData;
    }
    // Replaces the live record without saving.
    void SetData(T data) override { currentData = std::move(data); }

    void SaveData() override {
        WritableDataManagerProvider::GetManager().SaveData<T>(
            Key(), currentData, settings.fileFormat, UseEncryption(), settings.password,
            [this](const T& previous) { return !CheckLoaded(previous); });
    }

    // SaveData on the save writer: the record as it is now reaches its file off the main thread;
    // `done` runs on the main thread with the outcome (null once it is in the file).
    void SaveDataLater(SaveWriter::Done done) {
        WritableDataManagerProvider::GetManager().SubmitData<T>(
            SaveWriter::Current(), Key(), currentData, settings.fileFormat, UseEncryption(),
            settings.password, UsableCheck(), std::move(done));
    }

    const T& DefaultData() const { return defaultData; }
    void SetDefaultData(T data) { defaultData = std::move(data); }

    // This build stores like the phone build: `key` and `encryptOnMobile`.
    const std::string& Key() const { return settings.key; }
    bool UseEncryption() const { return settings.encryptOnMobile; }
    const Settings& GetSettings() const { return settings; }
    bool IsLoaded() const { return loadedData; }

    void Configure(const Settings& newSettings) {
        settings = newSettings;
        OnValidate();
    }

    // A listed record that cannot be used (unreadable, undecodable, or refused by CheckLoaded)
    // falls back to its backup, then to the default record (the damaged file is moved aside,
    // never deleted); one warning says which file and why.
    void LoadData() {
        IWritableDataManager& manager = WritableDataManagerProvider::GetManager();
        T loaded = manager.ContainsKey(Key()) ? LoadListedRecord(manager)
                                              : BinarySerializationHelper::Clone(defaultData);
        currentData = std::move(loaded);
        OnDataLoaded(currentData);
        loadedData = true;
    }

    void CopyDefaultDataToCurrentData() {
        currentData = BinarySerializationHelper::Clone(defaultData);
    }

    void Editor_LoadCurrentData() override {
        LoadData();
        Orin::Core::OrinLog::Log("Loaded from " + Key());
    }
    void Editor_SaveCurrentData() {
        SaveData();
        Orin::Core::OrinLog::Log("Saved to " + Key());
    }
    void Editor_CopyDefaultDataToCurrentData() { CopyDefaultDataToCurrentData(); }
    void ExcuteCommand(int intPara, std::string stringPara) override {
        (void)intPara;
        (void)stringPara;
        SaveData();
    }

protected:
    virtual void OnDataLoaded(T& data) { (void)data; }
    // Why a record read from a file must not be used (a value out of its bounds), else empty.
    // A refused record is treated like a damaged file.
    virtual std::optional<std::string> CheckLoaded(const T& data) const {
        (void)data;
        return std::nullopt;
    }
    // CheckLoaded as a function that holds copies of what it reads, for the save writer's thread
    // (which judges the file it replaces); empty when every decoded record is usable.
    virtual std::function<bool(const T&)> UsableCheck() const { return nullptr; }
    // Mends what can be mended in a record read from a file before CheckLoaded judges it (a
    // value that has a safe fallback); a description of what it changed, else empty.
    virtual std::optional<std::string> RepairLoaded(T& data) const {
        (void)data;
        return std::nullopt;
    }

    // Keys typed into settings often carry stray spaces.
    virtual void OnValidate() {
        Trim(settings.key);
        Trim(settings.standAloneKey);
    }

private:
    T LoadListedRecord(IWritableDataManager& manager) {
        try {
            return LoadUsable(manager, false);
        } catch (const NotImplementedError&) {
            throw;
        } catch (const std::exception& damaged) {
            std::string line = std::string(damaged.what()) + "; ";
            try {
                T backup = LoadUsable(manager, true);
                // The damaged file is what a support request needs: a copy stays beside it.
                try {
                    if (const auto aside = manager.CopyRecordAside(Key()))
                        line += "kept a copy of the damaged file as " + aside->string() + "; ";
                } catch (const std::exception& copyError) {
                    line += std::string("could not keep a copy (") + copyError.what() + "); ";
                }
                Orin::Core::OrinLog::LogWarning(line + "loaded the backup");
                return backup;
            } catch (const std::exception& backupError) {
                line += std::string("no usable backup (") + backupError.what() + "); ";
                try {
                    const auto aside = manager.MoveRecordAside(Key());
                    if (aside) line += "moved the damaged file to " + aside->string() + "; ";
                } catch (const std::exception& moveError) {
                    line += std::string("could not move it aside (") + moveError.what() + "); ";
                }
                Orin::Core::OrinLog::LogWarning(line + "starting from the default record");
                return BinarySerializationHelper::Clone(defaultData);
            }
        }
    }

    T LoadUsable(IWritableDataManager& manager, bool fromBackup) {
        const auto& format = settings.fileFormat;
        T data = fromBackup
                     ? manager.LoadBackupData<T>(Key(), format, UseEncryption(), settings.password)
                     : manager.LoadData<T>(Key(), format, UseEncryption(), settings.password);
        const std::optional<std::string> repaired = RepairLoaded(data);
        if (std::optional<std::string> problem = CheckLoaded(data))
            throw WritableDataError(manager.RecordPath(Key(), fromBackup), *problem);
        // Told only for a record that is used.
        if (repaired)
            Orin::Core::OrinLog::LogWarning(manager.RecordPath(Key(), fromBackup) + ": " +
                                            *repaired);
        return data;
    }

    static void Trim(std::string& text) {
        const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
        while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
        text = text.substr(begin, end - begin);
    }

    Settings settings;
    T currentData{};
    T defaultData{};
    bool loadedData = false;
};

}  // namespace Orin::Core::Architecture::WritableData
