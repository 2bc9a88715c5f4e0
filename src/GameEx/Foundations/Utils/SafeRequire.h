#pragma once
#include <string>

#include "engine/base/Value.h"

// Safe loaders of data files. A plain name ("tutorial_progress") is the table file of that name
// in the writable directory, its backup generation when the main file is missing or unreadable,
// and else the packaged data module of that name (so a shipped "current_version" is found).
// A dotted name ("GameEx.Resources.Levels.x") is program data: the data module only.
// Files are read as data; a broken one is logged and counts as missing.

// The table loaded for name, kept for the rest of the run and returned again (the same table)
// until dropped; an empty table, kept by nobody, when nothing could be loaded.
engine::Value SAFE_REQUIRE(const std::string& name);
// The same, but nil when nothing could be loaded.
engine::Value SAFE_REQUIRE_NIL(const std::string& name);
// The table file PLAYER_ID + name, read afresh every call (any kept copy is dropped); an empty
// table when it cannot be read or the id is not usable in a file name.
engine::Value SAFE_REQUIRE_WITH_ID(const std::string& name);
// Forgets the kept table of name, so the next load reads the file again.
void SAFE_REQUIRE_DROP(const std::string& name);
