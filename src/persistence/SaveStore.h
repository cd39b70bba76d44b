// The save package's store of typed values (bool, int, date-time) that survive restarts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/KeyValueDatabase.h"

// Every Save* is its own committed, fully synced write: it survives a crash the moment it returns.
// Load* of a missing key, or of a key that holds another type, gives the caller's default.
// Date-times are local wall-clock ticks (see DateTimeTicks).
class SaveStore {
public:
    // Opens the shared key-value database in `dataFolder`.
    explicit SaveStore(const std::filesystem::path& dataFolder);

    bool Exists(std::string_view key);

    void SaveBool(std::string_view key, bool value);
    void SaveInt(std::string_view key, std::int32_t value);
    void SaveDateTime(std::string_view key, std::int64_t ticks);

    bool LoadBool(std::string_view key, bool defaultValue);
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue);
    std::int64_t LoadDateTime(std::string_view key, std::int64_t defaultTicks);

    const std::filesystem::path& DatabasePath() const { return db_.Path(); }

private:
    void Write(std::string_view key, std::string_view type, std::int64_t value);
    bool Read(std::string_view key, std::string_view type, std::int64_t& value);

    KeyValueDatabase db_;
    KeyValueDatabase::Statement upsert_;
    KeyValueDatabase::Statement select_;
};
