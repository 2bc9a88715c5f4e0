#pragma once
#include <stdexcept>
#include <string>

// A level map, boss script, span file or board table that cannot be played. These files come
// from outside the program (a hot update can replace them), so they get a clear error that names
// the file and the offending entry rather than an assertion.
class LevelDataError : public std::runtime_error {
public:
    LevelDataError(const std::string& file, const std::string& what);
    const std::string& file() const { return file_; }

private:
    std::string file_;
};
