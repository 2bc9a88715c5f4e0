#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

// A refused or failed statement; the request that ran it answers a failure and changes nothing.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value bound to a statement parameter; SQL text never holds outside input.
using Param = std::variant<std::nullptr_t, int64_t, std::string>;

// One row of an answer: each column as text, nothing for NULL.
struct Row {
    std::vector<std::optional<std::string>> columns;
    const std::string& text(std::size_t i) const;  // "" for NULL
    int64_t integer(std::size_t i) const;          // 0 for NULL
    bool is_null(std::size_t i) const { return !columns.at(i).has_value(); }
};

// One connection inside a transaction. Statements number their parameters $1, $2, ... in both
// backends; every statement is prepared and its parameters bound, never pasted into the text.
class Connection {
public:
    virtual ~Connection() = default;
    virtual std::vector<Row> query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    // The rows the last statement changed.
    virtual int64_t changes() = 0;
};

// The storage interface the server keeps its data behind: SQLite (one file, WAL, synchronous
// commits) or PostgreSQL (a pool of connections). Safe to use from many threads at once.
//
//   db->transaction([&](Connection& c) { c.query("UPDATE t SET n = n + 1 WHERE id = $1", {id}); });
class Database {
public:
    virtual ~Database() = default;
    // Runs work in one transaction: committed when it returns, rolled back when it throws (the
    // exception goes on to the caller). A backend may run work again after a conflict it
    // retries, so work does nothing outside the connection.
    virtual void transaction(const std::function<void(Connection&)>& work) = 0;
    // Runs work that only reads, on a snapshot; a backend may run it beside the writes.
    virtual void read(const std::function<void(Connection&)>& work) { transaction(work); }
    // The column type text of an automatically numbered primary key in this backend's dialect.
    virtual std::string serial_primary_key() const = 0;
    // A statement that makes the schema changes of servers starting at once take turns, run first
    // in each transaction that changes the schema; empty where a writing transaction already
    // keeps every other writer out.
    virtual std::string schema_lock() const { return ""; }
    // "sqlite" or "postgresql".
    virtual std::string backend() const = 0;

    // "sqlite:FILE" or "postgresql://..." (also "postgres://..."); throws DatabaseError.
    static std::unique_ptr<Database> open(const std::string& url);
};

}  // namespace server
