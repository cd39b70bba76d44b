// A small SQLite wrapper shared by the preference store and the typed save store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// An SQLite failure; the message names the database file and carries SQLite's own text.
class KeyValueDatabaseError : public std::runtime_error {
public:
    explicit KeyValueDatabaseError(const std::string& message, bool storageFull = false)
        : std::runtime_error(message), storageFull_(storageFull) {}
    // The device (or the database's size limit) had no room left for the write.
    bool StorageFull() const { return storageFull_; }

private:
    bool storageFull_ = false;
};

// A handle on the key-value database file: WAL journal, FULL sync, exclusive locking. The game
// is the only process on its database, so the connection holds the file's lock from the first
// read to its close, and SQLite keeps the WAL index in heap memory instead of a mapped -shm
// file (which faults with SIGBUS when a full disk cannot back it). Every handle on the same file
// in one process shares one connection, so both stores (and reopened ones) keep working beside
// each other; a second process waits for the busy timeout and then fails with a clear error.
// A file that is not a database or fails its check on open is moved aside and recreated.
class KeyValueDatabase {
public:
    // The one database file both stores share, inside the data folder.
    static constexpr std::string_view FileName = "KeyValueStore.sqlite";
    static constexpr int BusyTimeoutMilliseconds = 5000;
    // The WAL is checkpointed once it holds this many pages and then cut back to this size.
    static constexpr int CheckpointPages = 4;
    static constexpr int JournalSizeLimit = 16 * 1024;

    // Opens (creating when missing) `FileName` in `dataFolder`, which must exist, or joins the
    // connection this process already has on it.
    explicit KeyValueDatabase(const std::filesystem::path& dataFolder);
    ~KeyValueDatabase();
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // A prepared statement. Values, keys above all, go in through Bind, never into the SQL text.
    class Statement {
    public:
        Statement(KeyValueDatabase& db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters count from 1, as in SQLite.
        Statement& Bind(int index, std::int64_t value);
        Statement& Bind(int index, double value);
        Statement& Bind(int index, std::string_view value);
        // True while a row is available; false once the statement is done.
        bool Step();
        // Steps to completion and readies the statement for its next use.
        void Run();
        void Reset();

        bool IsNull(int column) const;
        std::int64_t ColumnInt64(int column) const;
        double ColumnDouble(int column) const;
        std::string ColumnText(int column) const;

    private:
        void Check(int rc, std::string_view what) const;
        KeyValueDatabase& db_;
        sqlite3_stmt* stmt_ = nullptr;
    };

    // BEGIN IMMEDIATE ... COMMIT; rolls back when it goes away uncommitted.
    class Transaction {
    public:
        explicit Transaction(KeyValueDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        KeyValueDatabase& db_;
        bool done_ = false;
    };

    // Runs fixed SQL text (schema, pragmas). Never build this text from data.
    void Execute(std::string_view sql);
    // The first column of the first row of fixed SQL text, if any row.
    std::optional<std::string> QueryText(std::string_view sql);

private:
    friend class Statement;
    struct Connection;
    [[noreturn]] void Fail(std::string_view what, int rc) const;
    // SQLite's message for a failure, saying so plainly when the storage is full.
    std::string Describe(int rc, const char* message) const;
    void OpenChecked();
    void Open();
    void Close();
    // Empty when the file is sound, else why it is not.
    std::optional<std::string> CheckFile();
    void MoveAside(const std::string& reason);

    std::filesystem::path path_;
    std::shared_ptr<Connection> connection_;
    sqlite3* db_ = nullptr;
};
