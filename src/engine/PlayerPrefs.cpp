#include "engine/PlayerPrefs.h"

#include <limits>
#include <string>

#include "framework/OrinLog.h"

namespace {

enum class StoredType : std::int64_t { Int = 0, Float = 1, String = 2 };

}  // namespace

PlayerPrefs::PlayerPrefs(const std::filesystem::path& dataFolder) : db_(dataFolder) {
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

void PlayerPrefs::Changed(std::string_view key) {
    changedKeys_.emplace(key);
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
    changedKeys_.clear();
    clearAll_ = true;
}

void PlayerPrefs::Save() {
    if (!clearAll_ && changedKeys_.empty()) return;
    KeyValueDatabase::Transaction transaction(db_);
    if (clearAll_) db_.Execute("DELETE FROM player_prefs");
    KeyValueDatabase::Statement upsert(
        db_,
        "INSERT INTO player_prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    KeyValueDatabase::Statement remove(db_, "DELETE FROM player_prefs WHERE key = ?1");
    for (const std::string& key : changedKeys_) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            remove.Bind(1, key).Run();
            continue;
        }
        upsert.Bind(1, key);
        if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::Int))
                .Bind(3, static_cast<std::int64_t>(*i));
        } else if (const auto* f = std::get_if<float>(&it->second)) {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::Float))
                .Bind(3, static_cast<double>(*f));
        } else {
            upsert.Bind(2, static_cast<std::int64_t>(StoredType::String))
                .Bind(3, std::get<std::string>(it->second));
        }
        upsert.Run();
    }
    transaction.Commit();
    changedKeys_.clear();
    clearAll_ = false;
}

bool PlayerPrefs::TrySave() noexcept {
    try {
        Save();
        saveFailing_ = false;
        return true;
    } catch (const std::exception& error) {
        if (!saveFailing_)
            Orin::Core::OrinLog::LogError(std::string("cannot save the preferences: ") +
                                          error.what());
        saveFailing_ = true;
        return false;
    }
}
