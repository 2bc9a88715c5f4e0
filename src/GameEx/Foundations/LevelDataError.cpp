#include "GameEx/Foundations/LevelDataError.h"

// With file "a.lua" and what "bad row", what() reads "a.lua: bad row".
LevelDataError::LevelDataError(const std::string& file, const std::string& what)
    : std::runtime_error(file + ": " + what), file_(file) {}
