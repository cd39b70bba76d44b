#include "engine/KeyValueDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <system_error>

#include "framework/OrinLog.h"

namespace {

// Runs fixed SQL and keeps the first column of its first row; answers SQLite's result code.
int QueryFirst(sqlite3* db, std::string_view sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite reports a full device as SQLITE_FULL, or as an I/O error whose system error says so.
bool IsStorageFull(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL) return true;
    if (primary != SQLITE_IOERR || db == nullptr) return false;
    const int error = sqlite3_system_errno(db);
    return error == ENOSPC || error == EDQUOT;
}

// The connections open in this process, by the database file's full path.
template <typename Connection>
struct OpenConnections {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<Connection>> byPath;
};

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

struct KeyValueDatabase::Connection {
    sqlite3* db = nullptr;
    pid_t owner = 0;  // a connection must not be used by a forked child
    ~Connection() {
        // close_v2 waits for statements still alive elsewhere instead of failing.
        if (db != nullptr) sqlite3_close_v2(db);
    }
};

KeyValueDatabase::KeyValueDatabase(const std::filesystem::path& dataFolder)
    : path_(dataFolder / FileName) {
    static OpenConnections<Connection> open;
    std::error_code unresolved;
    std::string key = std::filesystem::weakly_canonical(path_, unresolved).string();
    if (unresolved) key = std::filesystem::absolute(path_, unresolved).string();
    std::lock_guard lock(open.lock);
    std::erase_if(open.byPath, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = open.byPath[key].lock(); existing && existing->owner == ::getpid()) {
        connection_ = std::move(existing);
        db_ = connection_->db;
        return;
    }
    OpenChecked();
    connection_ = std::make_shared<Connection>();
    connection_->db = db_;
    connection_->owner = ::getpid();
    open.byPath[key] = connection_;
}

// The last handle on a connection closes it.
KeyValueDatabase::~KeyValueDatabase() = default;

void KeyValueDatabase::OpenChecked() {
    try {
        Open();
        if (std::optional<std::string> damage = CheckFile()) {
            Close();
            MoveAside(*damage);
            Open();
            if (std::optional<std::string> again = CheckFile()) {
                throw KeyValueDatabaseError(path_.string() +
                                            ": cannot create a new database: " + *again);
            }
        }
        Execute("PRAGMA synchronous=FULL");
        // The stores hold a few kilobytes; left to SQLite's defaults the journal would grow by a
        // page or two a write up to 4 MB and take the room a nearly full device has left for
        // the player record. Checkpoint often and cut it back after.
        Execute("PRAGMA wal_autocheckpoint=" + std::to_string(CheckpointPages));
        Execute("PRAGMA journal_size_limit=" + std::to_string(JournalSizeLimit));
    } catch (...) {
        Close();
        throw;
    }
}

void KeyValueDatabase::Open() {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = Describe(rc, db_ != nullptr ? sqlite3_errmsg(db_) : nullptr);
        const bool full = IsStorageFull(db_, rc);
        Close();
        throw KeyValueDatabaseError(path_.string() + ": cannot open: " + message, full);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMilliseconds);
    // Before the switch to WAL: only then does SQLite keep the WAL index off the disk.
    std::string mode;
    const int locking = QueryFirst(db_, "PRAGMA locking_mode=EXCLUSIVE", mode);
    if (locking != SQLITE_OK || mode != "exclusive") {
        const std::string message = locking != SQLITE_OK ? Describe(locking, sqlite3_errmsg(db_))
                                                         : "locking mode is " + mode;
        Close();
        throw KeyValueDatabaseError(path_.string() + ": cannot lock exclusively: " + message);
    }
}

void KeyValueDatabase::Close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<std::string> KeyValueDatabase::CheckFile() {
    std::string mode;
    int rc = QueryFirst(db_, "PRAGMA journal_mode=WAL", mode);
    if (IsDamage(rc)) return std::string(sqlite3_errmsg(db_));
    if (rc != SQLITE_OK) Fail("cannot switch to WAL", rc);
    if (mode != "wal") {
        throw KeyValueDatabaseError(path_.string() + ": cannot switch to WAL: journal mode is " +
                                    mode);
    }
    std::string check;
    rc = QueryFirst(db_, "PRAGMA quick_check", check);
    if (IsDamage(rc)) return std::string(sqlite3_errmsg(db_));
    if (rc != SQLITE_OK) Fail("cannot check", rc);
    if (check != "ok") return check;
    return std::nullopt;
}

void KeyValueDatabase::MoveAside(const std::string& reason) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::filesystem::path aside = WithSuffix(path_, ".corrupt-" + std::to_string(stamp));
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error) {
        throw KeyValueDatabaseError(path_.string() + ": damaged (" + reason +
                                    ") and cannot be moved aside: " + error.message());
    }
    // The journal belongs to the damaged file; the shared-memory index is rebuilt on open.
    std::error_code ignored;
    std::filesystem::rename(WithSuffix(path_, "-wal"), WithSuffix(aside, "-wal"), ignored);
    std::filesystem::remove(WithSuffix(path_, "-shm"), ignored);
    Orin::Core::OrinLog::LogWarning("key-value database " + path_.string() + " was damaged (" +
                                    reason + "); moved it to " + aside.string() +
                                    " and started a new one");
}

std::string KeyValueDatabase::Describe(int rc, const char* message) const {
    const std::string text = message != nullptr ? message : sqlite3_errstr(rc);
    if (IsStorageFull(db_, rc)) return "the storage is full (" + text + ")";
    if ((rc & 0xff) == SQLITE_BUSY) return text + " (another process has the file open)";
    return text;
}

void KeyValueDatabase::Fail(std::string_view what, int rc) const {
    const std::string message = Describe(rc, db_ != nullptr ? sqlite3_errmsg(db_) : nullptr);
    throw KeyValueDatabaseError(path_.string() + ": " + std::string(what) + ": " + message,
                                IsStorageFull(db_, rc));
}

void KeyValueDatabase::Execute(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = Describe(rc, error);
        sqlite3_free(error);
        throw KeyValueDatabaseError(path_.string() + ": " + text + ": " + message,
                                    IsStorageFull(db_, rc));
    }
}

std::optional<std::string> KeyValueDatabase::QueryText(std::string_view sql) {
    Statement statement(*this, sql);
    if (!statement.Step()) return std::nullopt;
    return statement.ColumnText(0);
}

KeyValueDatabase::Statement::Statement(KeyValueDatabase& db, std::string_view sql) : db_(db) {
    const int rc =
        sqlite3_prepare_v2(db.db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db_.Fail("cannot prepare \"" + std::string(sql) + "\"", rc);
}

KeyValueDatabase::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void KeyValueDatabase::Statement::Check(int rc, std::string_view what) const {
    if (rc != SQLITE_OK) db_.Fail(what, rc);
}

KeyValueDatabase::Statement& KeyValueDatabase::Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "cannot bind");
    return *this;
}

KeyValueDatabase::Statement& KeyValueDatabase::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "cannot bind");
    return *this;
}

KeyValueDatabase::Statement& KeyValueDatabase::Statement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8),
          "cannot bind");
    return *this;
}

bool KeyValueDatabase::Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string sql = sqlite3_sql(stmt_) != nullptr ? sqlite3_sql(stmt_) : "";
    std::string message = db_.path_.string() + ": \"" + sql + "\" failed: ";
    message += db_.Describe(rc, sqlite3_errmsg(db_.db_));
    const bool full = IsStorageFull(db_.db_, rc);
    sqlite3_reset(stmt_);
    throw KeyValueDatabaseError(message, full);
}

void KeyValueDatabase::Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void KeyValueDatabase::Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool KeyValueDatabase::Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t KeyValueDatabase::Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double KeyValueDatabase::Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string KeyValueDatabase::Statement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

KeyValueDatabase::Transaction::Transaction(KeyValueDatabase& db) : db_(db) {
    db_.Execute("BEGIN IMMEDIATE");
}

KeyValueDatabase::Transaction::~Transaction() {
    if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void KeyValueDatabase::Transaction::Commit() {
    db_.Execute("COMMIT");
    done_ = true;
}
