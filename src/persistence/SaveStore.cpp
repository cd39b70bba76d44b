#include "persistence/SaveStore.h"

#include <limits>

#include "framework/OrinLog.h"
#include "framework/SaveWriter.h"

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
      slot_("save-store:" + db_.Path().string()) {
    // Reads what every store before it saved, written or still queued.
    Orin::Core::SaveWriter::Current().WaitIdle();
    KeyValueDatabase::Statement all(db_, "SELECT key, type, value FROM save_store");
    while (all.Step()) values_[all.ColumnText(0)] = {all.ColumnText(1), all.ColumnInt64(2)};
}

SaveStore::~SaveStore() {
    // Its jobs hold the connection and the statement.
    Orin::Core::SaveWriter::Current().WaitIdle();
}

void SaveStore::Write(std::string_view key, std::string_view type, std::int64_t value) {
    Stored stored{std::string(type), value};
    values_.insert_or_assign(std::string(key), stored);
    unwritten_.insert_or_assign(std::string(key), std::move(stored));
    // Every value not yet in the file goes with this job, so the job replacing an older one
    // still writes the older one's values.
    std::weak_ptr<SaveStore*> store = self_;
    Orin::Core::SaveWriter::Current().Submit(
        slot_,
        [upsert = &upsert_, db = &db_, values = unwritten_] {
            KeyValueDatabase::Transaction transaction(*db);
            for (const auto& [name, entry] : values) {
                upsert->Bind(1, name).Bind(2, entry.type).Bind(3, entry.value);
                upsert->Run();
            }
            transaction.Commit();
        },
        [store, written = unwritten_](std::exception_ptr failure) {
            if (const auto alive = store.lock()) (*alive)->Written(written, failure);
        });
}

void SaveStore::Written(const Values& written, const std::exception_ptr& failure) {
    if (!failure) {
        // What was saved again since stays for its own job.
        for (const auto& [key, stored] : written) {
            const auto it = unwritten_.find(key);
            if (it != unwritten_.end() && it->second.type == stored.type &&
                it->second.value == stored.value)
                unwritten_.erase(it);
        }
        failing_ = false;
        return;
    }
    if (failing_) return;
    failing_ = true;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Orin::Core::OrinLog::LogError(std::string("cannot save ") + db_.Path().string() + ": " +
                                      error.what() + "; trying again with the next save");
    } catch (...) {
    }
}

bool SaveStore::Read(std::string_view key, std::string_view type, std::int64_t& value) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.type != type) return false;
    value = it->second.value;
    return true;
}

bool SaveStore::Exists(std::string_view key) {
    return values_.contains(key);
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
