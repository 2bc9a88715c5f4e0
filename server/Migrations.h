#pragma once
#include "Database.h"

namespace server {

// The schema's versions, applied in order at start: a database records the last version it
// holds and gets only the ones after it, each in its own transaction. A new version is appended,
// never edited, so every database reaches the same schema.
class Migrations {
public:
    // Brings db to the newest version; returns it. Throws DatabaseError.
    static int apply(Database& db);
    static int newest();
};

}  // namespace server
