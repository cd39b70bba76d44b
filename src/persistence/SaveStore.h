// The save package's store of typed values (bool, int, date-time) that survive restarts.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/KeyValueDatabase.h"

// Every Save* is its own committed, fully synced write, made by the save writer off the frame in
// the order of the saves (a newer value of the store replaces one not yet written); reads answer
// from memory at once, so a value saved reads back before it reaches the file. Load* of a missing
// key, or of a key that holds another type, gives the caller's default. Date-times are local
// wall-clock ticks (see DateTimeTicks). A failed write is logged once and tried again with the
// next save.
class SaveStore {
public:
    // Opens the shared key-value database in `dataFolder` and reads every stored value.
    explicit SaveStore(const std::filesystem::path& dataFolder);
    // Waits for its writes under way.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool Exists(std::string_view key);

    void SaveBool(std::string_view key, bool value);
    void SaveInt(std::string_view key, std::int32_t value);
    void SaveDateTime(std::string_view key, std::int64_t ticks);

    bool LoadBool(std::string_view key, bool defaultValue);
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue);
    std::int64_t LoadDateTime(std::string_view key, std::int64_t defaultTicks);

    const std::filesystem::path& DatabasePath() const { return db_.Path(); }

    // The last write the writer reported failed.
    bool WritesFailing() const { return failing_; }

private:
    struct Stored {
        std::string type;
        std::int64_t value = 0;
    };
    using Values = std::map<std::string, Stored, std::less<>>;
    void Write(std::string_view key, std::string_view type, std::int64_t value);
    bool Read(std::string_view key, std::string_view type, std::int64_t& value) const;
    void Written(const Values& written, const std::exception_ptr& failure);

    KeyValueDatabase db_;
    KeyValueDatabase::Statement upsert_;
    Values values_;
    // Saved in memory, not yet handed to the writer or not yet written.
    Values unwritten_;
    bool failing_ = false;
    std::string slot_;
    std::shared_ptr<SaveStore*> self_ = std::make_shared<SaveStore*>(this);
};
