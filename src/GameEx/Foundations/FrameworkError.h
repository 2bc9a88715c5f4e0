#pragma once
#include <stdexcept>
#include <string>

// A programming or game-data error inside the play: the text is logged and the operation in
// progress is aborted (the frame loop catches it at the callback boundary).
class FrameworkError : public std::logic_error {
public:
    explicit FrameworkError(const std::string& text) : std::logic_error(text) {}
};

// Logs the text and throws FrameworkError.
[[noreturn]] void framework_fail(const std::string& text);

inline void framework_assert(bool condition, const std::string& text) {
    if (!condition) framework_fail(text);
}
