#include "engine/PlayerPrefs.h"

#include <limits>
#include <string>

#include "framework/OrinLog.h"
#include "framework/SaveWriter.h"

namespace {

enum class StoredType : std::int64_t { Int = 0, Float = 1, String = 2 };

}  // namespace

PlayerPrefs::PlayerPrefs(const std::filesystem::path& dataFolder)
    : db_(dataFolder), slot_("prefs:" + db_.Path().string()) {
    // No write of a store before this one on the same file may be under way on the connection.
    Orin::Core::SaveWriter::Current().WaitIdle();
    db_.Execute(
        "CREATE TABLE IF NOT EXISTS player_prefs ("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)");
    Load();
}

void PlayerPrefs::Load() {
    KeyValueDatabase::Statement select(db_, "SELECT key, type, value FROM player_prefs");
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        switch (static_cast<StoredType>(select.ColumnInt64(1))) {
            case StoredType::Int: {
                // A stored number past the int range is damage, not a value to wrap.
                const std::int64_t value = select.ColumnInt64(2);
                if (value < std::numeric_limits<std::int32_t>::min() ||
                    value > std::numeric_limits<std::int32_t>::max()) {
                    Orin::Core::OrinLog::LogWarning("preference \"" + key + "\" holds " +
                                                    std::to_string(value) +
                                                    ", past the int range; ignored");
                    break;
                }
                values_[key] = static_cast<std::int32_t>(value);
                break;
            }
            case StoredType::Float:
                values_[key] = static_cast<float>(select.ColumnDouble(2));
                break;
            case StoredType::String:
                values_[key] = select.ColumnText(2);
                break;
        }
    }
}

PlayerPrefs::~PlayerPrefs() {
    // Its jobs hold the connection.
    Orin::Core::SaveWriter::Current().WaitIdle();
}

void PlayerPrefs::Changed(std::string_view key) {
    const auto it = values_.find(key);
    Pending change;
    if (it != values_.end()) change.value = it->second;
    change.generation = ++generation_;
    unwritten_.insert_or_assign(std::string(key), std::move(change));
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    Changed(key);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    Changed(key);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Changed(key);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::int32_t PlayerPrefs::GetIntWithin(std::string_view key, std::int32_t low, std::int32_t high,
                                       std::int32_t defaultValue) const {
    const std::int32_t value = GetInt(key, defaultValue);
    return value >= low && value <= high ? value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Changed(key);
}

void PlayerPrefs::DeleteAll() {
    values_.clear();
    unwritten_.clear();
    clearAll_ = true;
    clearAllGeneration_ = ++generation_;
}

void PlayerPrefs::Write(KeyValueDatabase& db, bool clearAll, const Changes& changes) {
    KeyValueDatabase::Transaction transaction(db);
    if (clearAll) db.Execute("DELETE FROM player_prefs");
    KeyValueDatabase::Statement upsert(
        db,
        "INSERT INTO player_prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    KeyValueDatabase::Statement remove(db, "DELETE FROM player_prefs WHERE key = ?1");
    for (const auto& [key, change] : changes) {
        if (!change.value) {
            remove.Bind(1, key).Run();
            continue;
        }
        upsert.Bind(1, key);
        if (const auto* i = std::get_if<std::int32_t>(&*change.value)) {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::Int))
                .Bind(3, static_cast<std::int64_t>(*i));
        } else if (const auto* f = std::get_if<float>(&*change.value)) {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::Float))
                .Bind(3, static_cast<double>(*f));
        } else {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::String))
                .Bind(3, std::get<std::string>(*change.value));
        }
        upsert.Run();
    }
    transaction.Commit();
}

void PlayerPrefs::Submit() {
    const std::uint64_t generation = generation_;
    std::weak_ptr<PlayerPrefs*> prefs = self_;
    Orin::Core::SaveWriter::Current().Submit(
        slot_,
        [db = &db_, clearAll = clearAll_, changes = unwritten_] { Write(*db, clearAll, changes); },
        [prefs, generation](std::exception_ptr failure) {
            if (const auto alive = prefs.lock()) (*alive)->Written(generation, failure);
        });
}

void PlayerPrefs::Written(std::uint64_t generation, const std::exception_ptr& failure) {
    if (!failure) {
        // What changed after the snapshot stays for the job that carries it.
        std::erase_if(unwritten_, [generation](const auto& entry) {
            return entry.second.generation <= generation;
        });
        if (clearAllGeneration_ <= generation) clearAll_ = false;
        saveFailing_ = false;
        return;
    }
    // Kept pending: the next save writes them.
    if (saveFailing_) return;
    saveFailing_ = true;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Orin::Core::OrinLog::LogError(std::string("cannot save the preferences: ") + error.what());
    } catch (...) {
        Orin::Core::OrinLog::LogError("cannot save the preferences");
    }
}

void PlayerPrefs::Save() {
    // Behind the writes already queued, so the order of the saves holds.
    Orin::Core::SaveWriter::Current().WaitIdle();
    if (!clearAll_ && unwritten_.empty()) return;
    Write(db_, clearAll_, unwritten_);
    unwritten_.clear();
    clearAll_ = false;
    saveFailing_ = false;
}

bool PlayerPrefs::TrySave() noexcept {
    try {
        if (clearAll_ || !unwritten_.empty()) Submit();
    } catch (const std::exception& error) {
        Orin::Core::OrinLog::LogError(std::string("cannot save the preferences: ") + error.what());
        return false;
    }
    return !saveFailing_;
}
