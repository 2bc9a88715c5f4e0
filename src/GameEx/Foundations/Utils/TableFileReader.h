#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

// Reads the text of a table file back as data; nothing in it is ever run. Accepts exactly the
// frame `local NAME = VALUE return NAME` with strings, numbers, booleans and tables of bare,
// bracketed-number or bracketed-string keys, any whitespace between the parts. Anything else is
// a failure with a reason, never an exception.
class TableFileReader {
public:
    struct Result {
        std::optional<engine::Value> value;
        std::string error;
        explicit operator bool() const { return value.has_value(); }
    };

    static Result read(std::string_view text);
    // Whether the text reads whole (a save cut or mixed by a stop does not).
    static bool whole(const std::string& text) { return read(text).value.has_value(); }

private:
    // Far deeper than any file the game writes; keeps a damaged file from exhausting the stack.
    static constexpr int kMaxDepth = 200;

    explicit TableFileReader(std::string_view text) : text_(text) {}
    void skip_space();
    bool at_end() const { return pos_ >= text_.size(); }
    bool take(char c);
    std::optional<std::string> identifier();
    std::optional<engine::Value> value(int depth);
    std::optional<engine::Value> table(int depth);
    std::optional<std::string> string();
    std::optional<double> number();
    // Records the first reason only: the innermost failure names the spot.
    std::nullopt_t fail(const std::string& why);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};
