#pragma once
#include <map>
#include <mutex>
#include <string>

#include "Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// SQLite in WAL mode with synchronous commits: an answered write survives a killed process.
// One connection whose transactions take turns (SQLite has one writer anyway); another process
// on the same file (the operator commands) waits for the lock instead of failing.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::string& file);
    ~SqliteDatabase() override;
    void transaction(const std::function<void(Connection&)>& work) override;
    std::string serial_primary_key() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::string backend() const override { return "sqlite"; }

private:
    class Conn;
    void exec(const char* sql);
    sqlite3_stmt* prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace server
