/*
 * Runs units of work as PostgreSQL transactions on pooled connections. transaction() borrows a
 * Conn, reconnects it if it is known to be broken, and wraps the work in BEGIN and COMMIT. Queries
 * inside the work go through statements prepared once per connection and cached by their SQL text.
 * Server errors surface as PgError, whose SQLSTATE decides whether the whole work is run again or
 * the error goes to the caller.
 */
#include "PostgresDatabase.h"

#include <libpq-fe.h>

#include <map>

#include <cstdlib>

namespace server {

namespace {
// The SQLSTATE codes after which the whole transaction may simply run again.
bool retryable(const std::string& state) { return state == "40001" || state == "40P01"; }
// Counts the first run too, so a transaction is repeated at most four times.
constexpr int kAttempts = 5;

// Carries the SQLSTATE up to transaction(). The state is empty when the error did not come with
// one, as with a lost connection, and an empty state is not retried.
class PgError : public DatabaseError {
public:
    PgError(const std::string& what, std::string state) : DatabaseError(what), state(std::move(state)) {}
    std::string state;
};
}  // namespace

class PostgresDatabase::Conn : public Connection {
public:
    explicit Conn(const std::string& url) : pg_(PQconnectdb(url.c_str())) {
        if (!pg_ || PQstatus(pg_) != CONNECTION_OK) {
            std::string what = pg_ ? PQerrorMessage(pg_) : "out of memory";
            // The message belongs to the connection, so it is copied before PQfinish frees it. The
            // destructor does not run after a throwing constructor, which is why the cleanup is
            // done here.
            PQfinish(pg_);
            pg_ = nullptr;
            throw DatabaseError("postgresql: cannot connect: " + what);
        }
        // Notices (such as "relation already exists, skipping") are not the server's log.
        PQsetNoticeProcessor(pg_, [](void*, const char*) {}, nullptr);
    }
    ~Conn() override { PQfinish(pg_); }

    std::vector<Row> query(const std::string& sql, const std::vector<Param>& params) override {
        const std::string& name = prepared(sql);
        // Sized once and never grown, so the c_str() pointers kept in values stay valid until the
        // statement has run. A null parameter keeps its nullptr, which libpq sends as SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (std::holds_alternative<int64_t>(params[i])) texts[i] = std::to_string(std::get<int64_t>(params[i]));
            else if (std::holds_alternative<std::string>(params[i])) texts[i] = std::get<std::string>(params[i]);
            else continue;
            values[i] = texts[i].c_str();
        }
        PGresult* r = PQexecPrepared(pg_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                     nullptr, 0);
        std::vector<Row> rows;
        ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(r);
        const char* tuples = PQcmdTuples(r);
        // PQcmdTuples gives an empty text for a command that has no row count; that is taken as 0.
        changes_ = tuples && *tuples ? std::atoll(tuples) : 0;
        for (int i = 0; i < PQntuples(r); ++i) {
            Row row;
            for (int c = 0; c < PQnfields(r); ++c) {
                if (PQgetisnull(r, i, c)) row.columns.emplace_back();
                else row.columns.emplace_back(std::string(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(r);
        return rows;
    }
    int64_t changes() override { return changes_; }

    void command(const char* sql) {
        PGresult* r = PQexec(pg_, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
        PQclear(r);
    }
    void rollback() { PQclear(PQexec(pg_, "ROLLBACK")); }
    bool broken() const { return PQstatus(pg_) != CONNECTION_OK; }
    // Prepared statements live in the server session and end with it. Without clearing the cache,
    // the new session would be asked for names it does not know.
    void reset() {
        PQreset(pg_);
        statements_.clear();
    }

private:
    [[noreturn]] void fail(PGresult* r) {
        // The error fields point into the result, so both are copied before PQclear. A null result
        // falls back to the connection's own message.
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        std::string code = state ? state : "";
        // The primary message only: the detail may quote the values of a row.
        const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string what = "postgresql: " + std::string(primary ? primary : PQerrorMessage(pg_));
        PQclear(r);
        throw PgError(what, code);
    }
    const std::string& prepared(const std::string& sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        // Entries are only ever added one at a time or cleared together with the session, so the
        // size gives an unused name: the first statement is s1, the next s2.
        std::string name = "s" + std::to_string(statements_.size() + 1);
        PGresult* r = PQprepare(pg_, name.c_str(), sql.c_str(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
        PQclear(r);
        return statements_.emplace(sql, name).first->second;
    }

    PGconn* pg_ = nullptr;
    std::map<std::string, std::string> statements_;
    int64_t changes_ = 0;
};

PostgresDatabase::PostgresDatabase(const std::string& url)
    : pool_(std::make_unique<HandlePool<Conn>>(kPoolSize, [url] { return std::make_unique<Conn>(url); })) {
    // One connection at once, so a wrong address fails here and not at the first request.
    pool_->give_back(pool_->take());
}

PostgresDatabase::~PostgresDatabase() = default;

// The work may run several times, from its start, so it must not leave effects outside the
// database that a second run would double.
void PostgresDatabase::transaction(const std::function<void(Connection&)>& work) {
    pool_->with([&](Conn& conn) {
        if (conn.broken()) conn.reset();
        for (int attempt = 1;; ++attempt) {
            try {
                conn.command("BEGIN");
                work(conn);
                // COMMIT stands inside the try because a serialization failure can also show up
                // there, and it is then retried like one in the work.
                conn.command("COMMIT");
                return;
            } catch (const PgError& e) {
                if (!conn.broken()) conn.rollback();
                if (!retryable(e.state) || attempt == kAttempts) throw;
            } catch (...) {
                // Takes what is no PgError, such as a Refusal thrown by a handler: the writes are
                // undone and the exception passes on without a retry.
                if (!conn.broken()) conn.rollback();
                throw;
            }
        }
    });
}

}  // namespace server
