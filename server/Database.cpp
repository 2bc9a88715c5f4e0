/*
 * Reads a row's columns as text or integers and picks the storage backend from the scheme that
 * begins the URL.
 */
#include "Database.h"

#include <charconv>

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace server {

const std::string& Row::text(std::size_t i) const {
    // Static, so the reference returned for a NULL column stays valid after the call.
    static const std::string empty;
    const auto& c = columns.at(i);
    return c ? *c : empty;
}

int64_t Row::integer(std::size_t i) const {
    const std::string& t = text(i);
    // Stays 0 when the text does not start with a number or the number overflows int64_t; "42.0"
    // gives 42.
    int64_t v = 0;
    // Sums come back from PostgreSQL as numeric text; a fraction never occurs in these columns.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::unique_ptr<Database> Database::open(const std::string& url) {
    const std::string sqlite = "sqlite:";
    if (url.rfind(sqlite, 0) == 0) {
        std::string file = url.substr(sqlite.size());
        if (file.empty()) throw DatabaseError("sqlite: no file named in " + url);
        return std::make_unique<SqliteDatabase>(file);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(url);
    throw DatabaseError("unknown database " + url + " (sqlite:FILE or postgresql://...)");
}

}  // namespace server
