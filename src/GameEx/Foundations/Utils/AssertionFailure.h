#pragma once
#include <stdexcept>
#include <string>

// A programming or game-data error raised by ERROR_ASSERT; the frame loop's guard catches it and
// the operation in progress is abandoned.
class AssertionFailure : public std::logic_error {
public:
    explicit AssertionFailure(const std::string& text) : std::logic_error(text) {}
};
