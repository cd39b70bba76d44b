// The engine's preference store: int, float and string values by key, flushed on Save().
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/KeyValueDatabase.h"

// Changes are held in memory and reach the database only on Save(), which the runtime also calls
// when the application pauses or quits; a crash before that loses them, as on the phones. A save
// writes a snapshot of every preference through the save writer, so it never waits for the disk
// in a frame; the writer keeps the order of these saves and the record's.
// A key holds one value of one type; reading it as another type gives the caller's default.
class PlayerPrefs {
public:
    // Opens the shared key-value database in `dataFolder` and reads every stored preference.
    explicit PlayerPrefs(const std::filesystem::path& dataFolder);
    // Waits for its writes under way.
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // A stored counter checked against its range on read: outside low..high reads as the default.
    std::int32_t GetIntWithin(std::string_view key, std::int32_t low, std::int32_t high,
                              std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction before it returns; throws when the database
    // refuses it.
    void Save();
    // Save() for the game in play, which must go on when the storage is full: the snapshot is
    // written off the frame; a failure is logged (once, until a save succeeds again) when the
    // writer reports it, and the changes stay pending for the next save. False when the last
    // save reported so far failed.
    bool TrySave() noexcept;

    const std::filesystem::path& DatabasePath() const { return db_.Path(); }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A change not yet in the file: the value, or none for a deleted key, and when it was made.
    struct Pending {
        std::optional<Value> value;
        std::uint64_t generation = 0;
    };
    using Changes = std::map<std::string, Pending, std::less<>>;
    void Load();
    void Changed(std::string_view key);
    // Hands every change not yet in the file to the save writer: a newer job replacing one not
    // yet written still carries the older one's changes.
    void Submit();
    void Written(std::uint64_t generation, const std::exception_ptr& failure);
    static void Write(KeyValueDatabase& db, bool clearAll, const Changes& changes);

    KeyValueDatabase db_;
    Values values_;
    Changes unwritten_;
    bool clearAll_ = false;
    std::uint64_t clearAllGeneration_ = 0;
    std::uint64_t generation_ = 0;
    bool saveFailing_ = false;
    std::string slot_;
    std::shared_ptr<PlayerPrefs*> self_ = std::make_shared<PlayerPrefs*>(this);
};
