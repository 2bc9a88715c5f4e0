/*
 * Recursive-descent parser for the text FileManipulator writes, where the value is a table,
 * string, number, true or false; nothing in the text is executed. read drives the steps over one
 * cursor, pos_. value picks the table, string or number parser by the first character, and table
 * calls value again for its entries. A failing step returns nullopt up the chain, and the first
 * recorded error is the one reported.
 */
#include "GameEx/Foundations/Utils/TableFileReader.h"

#include <cmath>
#include <cstdlib>

#include "GameEx/Foundations/Utils/FileManipulator.h"

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges, so the result does not depend on the locale.
bool is_word_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
}  // namespace

TableFileReader::Result TableFileReader::read(std::string_view text) {
    TableFileReader r(text);
    Result out;
    auto word = [&r](const char* w) {
        auto id = r.identifier();
        return id && *id == w;
    };
    r.skip_space();
    if (r.at_end()) {
        out.error = "empty file";
        return out;
    }
    // The chain stops at the first part that does not fit. name stays in scope through the later
    // branches, so it can be compared with the word after return.
    if (!word("local")) {
        r.fail("expected \"local\"");
    } else if (auto name = r.identifier(); !name || !FileManipulator::isIdentifier(*name)) {
        r.fail("expected a table name");
    } else if (!r.take('=')) {
        r.fail("expected \"=\"");
    } else if (auto v = r.value(0)) {
        // The closing return doubles as an end mark: a file cut off before it is rejected even if
        // its table is complete.
        if (!word("return"))
            r.fail("expected \"return\"");
        else if (auto back = r.identifier(); !back || *back != *name)
            r.fail("expected \"return " + *name + "\"");
        else if (r.skip_space(), !r.at_end())
            r.fail("text after the end");
        else
            out.value = std::move(v);
    }
    if (!out.value) out.error = r.error_.empty() ? "unreadable" : r.error_;
    return out;
}

std::nullopt_t TableFileReader::fail(const std::string& why) {
    // Outer calls may fail again while unwinding; keeping the first message preserves the
    // innermost cause and its position.
    if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
    return std::nullopt;
}

void TableFileReader::skip_space() {
    while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
        ++pos_;
}

// Consumes c if it comes next after white space; otherwise it passes over the white space alone,
// so callers can go on to try another character.
bool TableFileReader::take(char c) {
    skip_space();
    if (at_end() || text_[pos_] != c) return false;
    ++pos_;
    return true;
}

// Accepts reserved words too, since read uses it for local and return; callers that need a free
// name check isIdentifier themselves.
std::optional<std::string> TableFileReader::identifier() {
    skip_space();
    std::size_t start = pos_;
    if (at_end() || is_digit(text_[pos_])) return std::nullopt;
    while (!at_end() && is_word_char(text_[pos_])) ++pos_;
    if (pos_ == start) return std::nullopt;
    return std::string(text_.substr(start, pos_ - start));
}

std::optional<engine::Value> TableFileReader::value(int depth) {
    skip_space();
    if (at_end()) return fail("unexpected end");
    char c = text_[pos_];
    // read starts at depth 0, so the outermost table has depth 1.
    if (c == '{') return table(depth + 1);
    if (c == '"') {
        auto s = string();
        if (!s) return std::nullopt;
        return engine::Value(std::move(*s));
    }
    if (c == '-' || is_digit(c)) {
        auto n = number();
        if (!n) return std::nullopt;
        return engine::Value(*n);
    }
    std::size_t start = pos_;
    auto id = identifier();
    if (id && *id == "true") return engine::Value(true);
    if (id && *id == "false") return engine::Value(false);
    // Steps back so that the error gives the start of the unknown word.
    pos_ = start;
    return fail("expected a value");
}

std::optional<engine::Value> TableFileReader::table(int depth) {
    // Bounds the recursion between value and table, so deeply nested input ends in an error before
    // it can exhaust the stack.
    if (depth > kMaxDepth) return fail("tables nested too deep");
    ++pos_;  // '{'
    engine::Value t = engine::Value::table();
    while (!take('}')) {
        skip_space();
        if (at_end()) return fail("unclosed table");
        engine::Value key;
        if (take('[')) {
            skip_space();
            if (!at_end() && text_[pos_] == '"') {
                auto s = string();
                if (!s) return std::nullopt;
                key = engine::Value(std::move(*s));
            } else {
                auto n = number();
                if (!n) return std::nullopt;
                key = engine::Value(*n);
            }
            if (!take(']')) return fail("expected \"]\"");
        } else {
            auto id = identifier();
            // A reserved word is refused as a bare key; it has to come quoted in brackets, as in
            // ["true"] = 1.
            if (!id || !FileManipulator::isIdentifier(*id)) return fail("expected a key");
            key = engine::Value(std::move(*id));
        }
        if (!take('=')) return fail("expected \"=\"");
        auto v = value(depth);
        if (!v) return std::nullopt;
        // A repeated key is not an error; the later value replaces the earlier one.
        t.set(key, std::move(*v));
        // The comma is optional before the closing brace: {a = 1} leaves here, {a = 1,} leaves
        // through the loop condition.
        if (take('}')) break;
        if (!take(',')) return fail("expected \",\" or \"}\"");
    }
    return t;
}

std::optional<std::string> TableFileReader::string() {
    ++pos_;  // opening quote
    std::string out;
    while (true) {
        if (at_end()) return fail("unclosed string");
        char c = text_[pos_++];
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at_end()) return fail("unclosed string");
        char e = text_[pos_++];
        switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: {
                // e is the first of exactly three digits; the end of the text is checked before
                // the other two are read.
                if (!is_digit(e) || pos_ + 2 > text_.size() || !is_digit(text_[pos_]) || !is_digit(text_[pos_ + 1]))
                    return fail("bad escape");
                // \065 gives 0 * 100 + 6 * 10 + 5 = 65, while \256 is refused because it does not
                // fit a byte.
                int code = (e - '0') * 100 + (text_[pos_] - '0') * 10 + (text_[pos_ + 1] - '0');
                if (code > 255) return fail("bad escape");
                out += static_cast<char>(code);
                pos_ += 2;
            }
        }
    }
}

// Checks the syntax by hand and leaves the conversion to strtod, which alone would also take forms
// such as inf, nan or 0x10.
std::optional<double> TableFileReader::number() {
    skip_space();
    std::size_t start = pos_;
    if (!at_end() && text_[pos_] == '-') ++pos_;
    auto digits = [this] {
        std::size_t from = pos_;
        while (!at_end() && is_digit(text_[pos_])) ++pos_;
        return pos_ > from;
    };
    if (!digits()) return fail("bad number");
    if (!at_end() && text_[pos_] == '.') {
        ++pos_;
        if (!digits()) return fail("bad number");
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (!digits()) return fail("bad number");
    }
    // Catches 5x and 0x10, where the digits run straight into a word.
    if (!at_end() && is_word_char(text_[pos_])) return fail("bad number");
    // Copied into a string because strtod needs a terminating zero, which a string_view does not
    // promise.
    double n = std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
    // 1e999 overflows to infinity and is refused here.
    if (!std::isfinite(n)) return fail("number out of range");
    return n;
}
