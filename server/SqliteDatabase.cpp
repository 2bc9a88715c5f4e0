/*
 * Runs work on SQLite through one writing connection and a pool of reading ones. transaction()
 * takes the mutex and uses the writer, while read() borrows a reader; both go through Handle::run,
 * which commits or rolls back. Each Handle caches its prepared statements by SQL text and reuses
 * them in query(). The connections are opened without SQLite's own mutex, so the lock and the pool
 * are what keep two threads off one Handle.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <map>

namespace server {

namespace {
// Long enough for the operator's commands to finish a write on the same file.
constexpr int kBusyTimeoutMs = 15000;
}  // namespace

// One connection with its prepared statements; used by one thread at a time.
class SqliteDatabase::Handle : public Connection {
public:
    // A reader refuses to write, so a route marked as reading only cannot change anything.
    Handle(const std::string& file, bool reader) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle that must be closed, and its message has to
            // be copied first.
            std::string what = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("sqlite: cannot open " + file + ": " + what);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        try {
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=FULL");
            exec("PRAGMA foreign_keys=ON");
            if (reader) exec("PRAGMA query_only=ON");
        } catch (...) {
            // The destructor does not run when the constructor throws, so the connection is closed
            // here.
            sqlite3_close(db_);
            throw;
        }
    }
    ~Handle() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, s] : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string what = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw DatabaseError(std::string("sqlite: ") + what);
        }
    }
    // The result is ignored because SQLite may have ended the transaction itself after some
    // errors, and the first exception is the one to report.
    void rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    // Runs work between begin and COMMIT; rolls back and rethrows when it throws.
    void run(const char* begin, const std::function<void(Connection&)>& work) {
        exec(begin);
        try {
            work(*this);
            exec("COMMIT");
        } catch (...) {
            rollback();
            throw;
        }
    }

    std::vector<Row> query(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* s = prepared(sql);
        // A cached statement keeps its bindings from the last run, so they are cleared; a
        // parameter not bound this time then reads as NULL.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            // SQLite treats $1 as a name and numbers parameters by first appearance. In a query
            // that mentions $2 before $1, $2 has index 1, so binding by position would swap the
            // two values.
            int index = sqlite3_bind_parameter_index(s, name.c_str());
            if (index == 0) continue;  // a parameter the statement does not use
            const Param& p = params[i];
            if (std::holds_alternative<int64_t>(p)) sqlite3_bind_int64(s, index, std::get<int64_t>(p));
            else if (std::holds_alternative<std::string>(p)) {
                const std::string& t = std::get<std::string>(p);
                // SQLITE_TRANSIENT makes SQLite copy the text, since the cached statement outlives
                // params.
                sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            } else sqlite3_bind_null(s, index);
        }
        std::vector<Row> rows;
        for (;;) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                std::string what = sqlite3_errmsg(db_);
                sqlite3_reset(s);
                throw DatabaseError("sqlite: " + what);
            }
            Row row;
            int n = sqlite3_column_count(s);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_NULL) row.columns.emplace_back();
                else {
                    // The text is fetched before its length: the call converts a number to text,
                    // and sqlite3_column_bytes then counts that text, so 42 gives two bytes.
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                    row.columns.emplace_back(std::string(text, sqlite3_column_bytes(s, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        // A SELECT leaves SQLite's count as it was, so changes() has meaning only right after an
        // INSERT, UPDATE or DELETE.
        changes_ = sqlite3_changes(db_);
        sqlite3_reset(s);
        return rows;
    }
    int64_t changes() override { return changes_; }

private:
    sqlite3_stmt* prepared(const std::string& sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK)
            throw DatabaseError("sqlite: " + std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        statements_.emplace(sql, s);
        return s;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    int64_t changes_ = 0;
};

SqliteDatabase::SqliteDatabase(const std::string& file)
    : writer_(std::make_unique<Handle>(file, false)),
      readers_(std::make_unique<HandlePool<Handle>>(kReaders, [file] { return std::make_unique<Handle>(file, true); })) {}

SqliteDatabase::~SqliteDatabase() = default;

// BEGIN IMMEDIATE takes the write lock at once, so what the work checks cannot be changed by
// another process before it writes. The work must not call transaction() again, as the mutex is
// not recursive.
void SqliteDatabase::transaction(const std::function<void(Connection&)>& work) {
    std::lock_guard<std::mutex> lock(write_mutex_);
    writer_->run("BEGIN IMMEDIATE", work);
}

void SqliteDatabase::read(const std::function<void(Connection&)>& work) {
    // A plain BEGIN takes its snapshot at the first read, and the later queries of the same work
    // see that same state.
    readers_->with([&](Handle& reader) { reader.run("BEGIN", work); });
}

}  // namespace server
