#include "persistence/SaveStore.h"

#include <limits>

namespace {

constexpr std::string_view BoolType = "bool";
constexpr std::string_view IntType = "int";
constexpr std::string_view DateTimeType = "datetime";

// Runs before the members that prepare statements on the table.
KeyValueDatabase& WithTable(KeyValueDatabase& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS save_store ("
        "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER NOT NULL)");
    return db;
}

}  // namespace

SaveStore::SaveStore(const std::filesystem::path& dataFolder)
    : db_(dataFolder),
      upsert_(WithTable(db_),
              "INSERT INTO save_store (key, type, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      select_(db_, "SELECT type, value FROM save_store WHERE key = ?1") {}

void SaveStore::Write(std::string_view key, std::string_view type, std::int64_t value) {
    upsert_.Bind(1, key).Bind(2, type).Bind(3, value);
    upsert_.Run();
}

bool SaveStore::Read(std::string_view key, std::string_view type, std::int64_t& value) {
    select_.Bind(1, key);
    bool found = false;
    if (select_.Step() && select_.ColumnText(0) == type) {
        value = select_.ColumnInt64(1);
        found = true;
    }
    select_.Reset();
    return found;
}

bool SaveStore::Exists(std::string_view key) {
    select_.Bind(1, key);
    const bool found = select_.Step();
    select_.Reset();
    return found;
}

void SaveStore::SaveBool(std::string_view key, bool value) {
    Write(key, BoolType, value ? 1 : 0);
}

void SaveStore::SaveInt(std::string_view key, std::int32_t value) {
    Write(key, IntType, value);
}

void SaveStore::SaveDateTime(std::string_view key, std::int64_t ticks) {
    Write(key, DateTimeType, ticks);
}

bool SaveStore::LoadBool(std::string_view key, bool defaultValue) {
    std::int64_t value = 0;
    return Read(key, BoolType, value) ? value != 0 : defaultValue;
}

std::int32_t SaveStore::LoadInt(std::string_view key, std::int32_t defaultValue) {
    std::int64_t value = 0;
    // A value past the int range is damage: the default, not a wrapped number.
    if (!Read(key, IntType, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(value);
}

std::int64_t SaveStore::LoadDateTime(std::string_view key, std::int64_t defaultTicks) {
    std::int64_t value = 0;
    return Read(key, DateTimeType, value) ? value : defaultTicks;
}
