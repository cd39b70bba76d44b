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
    using std::runtime_error::runtime_error;
};

// One connection to the key-value database file: WAL journal, FULL sync, a busy timeout so that
// two connections (two stores, or a second process) wait for each other instead of failing.
// A file that is not a database or fails its check on open is moved aside and recreated.
class KeyValueDatabase {
public:
    // The one database file both stores share, inside the data folder.
    static constexpr std::string_view FileName = "KeyValueStore.sqlite";
    static constexpr int BusyTimeoutMilliseconds = 5000;

    // Opens (creating when missing) `FileName` in `dataFolder`, which must exist.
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
    [[noreturn]] void Fail(std::string_view what, int rc) const;
    void Open();
    void Close();
    // Empty when the file is sound, else why it is not.
    std::optional<std::string> CheckFile();
    void MoveAside(const std::string& reason);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};
