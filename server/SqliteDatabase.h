#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "Database.h"
#include "HandlePool.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// SQLite in WAL mode with synchronous commits: an answered write survives a killed process.
// One writing connection whose transactions take turns (SQLite has one writer anyway), and a
// few reading connections that read their snapshots beside it. Another process on the same file
// (the operator's commands) waits for the lock instead of failing.
class SqliteDatabase : public Database {
public:
    static constexpr int kReaders = 8;
    explicit SqliteDatabase(const std::string& file);
    ~SqliteDatabase() override;
    void transaction(const std::function<void(Connection&)>& work) override;
    void read(const std::function<void(Connection&)>& work) override;
    std::string serial_primary_key() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::string backend() const override { return "sqlite"; }

private:
    class Handle;

    std::unique_ptr<Handle> writer_;
    std::mutex write_mutex_;
    std::unique_ptr<HandlePool<Handle>> readers_;
};

}  // namespace server
