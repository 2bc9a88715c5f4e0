#pragma once
#include <string>

// A nickname for a new account: one adjective of the random-name table's first list followed by
// one role name of its second, drawn from the process generator.
std::string global_get_random_name();
