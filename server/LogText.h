#pragma once
#include <string>

namespace server {

// Text from outside (a request's query or path, a player's field) as it goes into a line of the
// log or of an operator's listing.
class LogText {
public:
    // The text with each control byte written as \xNN (a backslash as \\), so that it stays on
    // its one line and cannot pass for lines of its own; other bytes, UTF-8 included, as they are.
    static std::string one_line(const std::string& text);
};

}  // namespace server
