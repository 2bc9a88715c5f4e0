#include "engine/base/Json.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

using json = nlohmann::ordered_json;

namespace {
// Documents nest no deeper than the writer goes; deeper text is refused before it can exhaust
// the stack of the readers that walk it.
constexpr int kMaxDepth = 200;

// Builds the Value as the text is read, with no document tree in between: config tables and
// level maps are read at every start, and a tree of the whole text first doubled the work.
// Arrays become sequences 1..n (a null keeps its index, so later elements stay in place);
// objects take their keys in document order, a repeated key its last value.
class ValueBuilder {
public:
    std::optional<Value> result;
    std::string error;

    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(json::number_integer_t n) { return put(Value(static_cast<double>(n))); }
    bool number_unsigned(json::number_unsigned_t n) { return put(Value(static_cast<double>(n))); }
    bool number_float(json::number_float_t n, const json::string_t&) { return put(Value(n)); }
    bool string(json::string_t& text) { return put(Value(std::move(text))); }
    bool binary(json::binary_t&) { return put(Value()); }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool key(json::string_t& k) {
        if (too_deep(open_.size())) return false;
        open_.back().key = Value(std::move(k));
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    struct Open {
        Value table = Value::table();
        Value key;      // an object's next key, else nil
        int64_t index = 0;  // an array's last index
    };

    bool too_deep(std::size_t levels) {
        if (levels <= static_cast<std::size_t>(kMaxDepth)) return false;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return true;
    }
    bool open() {
        if (too_deep(open_.size())) return false;
        open_.emplace_back();
        return true;
    }
    bool close() {
        Value done = std::move(open_.back().table);
        open_.pop_back();
        return place(std::move(done));
    }
    bool put(Value v) {
        if (too_deep(open_.size())) return false;
        return place(std::move(v));
    }
    bool place(Value v) {
        if (open_.empty()) {
            result = std::move(v);
            return true;
        }
        Open& o = open_.back();
        if (o.key.is_nil()) o.table.set(Value(static_cast<double>(++o.index)), std::move(v));
        else o.table.set(std::move(o.key), std::move(v));
        o.key = Value();
        return true;
    }

    std::vector<Open> open_;
};

// Reads a document straight from the text into the builder, in the calls nlohmann's parser makes,
// with a fraction of its lexer's work (which copies every character of every token aside for its
// error messages). Strict: it gives up on anything it is not sure of (a malformed text, a
// byte-order mark, a number out of range), and nlohmann's parser then reads the text anew for its
// answer and its words. Numbers are converted by the C library as nlohmann does, so that the
// values are the same to the bit.
class Scanner {
public:
    Scanner(const std::string& text, ValueBuilder& out) : p_(text.data()), end_(text.data() + text.size()), out_(out) {}

    // True when the text held one value and nothing after it.
    bool run() {
        skip_space();
        if (!value()) return false;
        skip_space();
        return p_ == end_;
    }

private:
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    bool at(char c) const { return p_ < end_ && *p_ == c; }
    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool word(const char* w, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value() {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object();
            case '[': return array();
            case '"': {
                std::string text;
                return string(text) && out_.string(text);
            }
            case 't': return word("true", 4) && out_.boolean(true);
            case 'f': return word("false", 5) && out_.boolean(false);
            case 'n': return word("null", 4) && out_.null();
            default: return number();
        }
    }

    bool object() {
        ++p_;
        if (!out_.start_object(static_cast<std::size_t>(-1))) return false;
        for (bool more = first_entry('}'); more;) {
            std::string k;
            if (!at('"') || !string(k) || !out_.key(k)) return false;
            skip_space();
            if (!at(':')) return false;
            ++p_;
            skip_space();
            if (!value() || !next_entry('}', more)) return false;
        }
        return out_.end_object();
    }

    bool array() {
        ++p_;
        if (!out_.start_array(static_cast<std::size_t>(-1))) return false;
        for (bool more = first_entry(']'); more;)
            if (!value() || !next_entry(']', more)) return false;
        return out_.end_array();
    }

    // Inside an opened object or array: false when it closes at once.
    bool first_entry(char close) {
        skip_space();
        if (!at(close)) return true;
        ++p_;
        return false;
    }

    // After an entry: a comma leads to another, the closing mark ends the list; anything else
    // is not JSON.
    bool next_entry(char close, bool& more) {
        skip_space();
        more = at(',');
        if (!more && !at(close)) return false;
        ++p_;
        if (more) skip_space();
        return true;
    }

    // At the opening quote; the text between the quotes, escapes undone.
    bool string(std::string& s) {
        const char* run = ++p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                s.append(run, p_);
                if (!escape(s)) return false;
                run = p_;
            } else if (c < 0x80) {
                ++p_;
            } else if (!utf8(c)) {
                return false;
            }
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (the ranges of RFC 3629).
    bool utf8(unsigned char lead) {
        int more;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead == 0xE0) more = 2, low = 0xA0;
        else if (lead == 0xED) more = 2, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF) more = 2;
        else if (lead == 0xF0) more = 3, low = 0x90;
        else if (lead == 0xF4) more = 3, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3) more = 3;
        else return false;
        if (end_ - p_ <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
        }
        p_ += more + 1;
        return true;
    }

    bool hex4(unsigned& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            const char c = *p_;
            const int d = digit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            code = code * 16 + static_cast<unsigned>(d);
        }
        return true;
    }

    // At the backslash.
    bool escape(std::string& s) {
        if (++p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned code;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned second;
            if (!word("\\u", 2) || !hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | (code >> 12));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (code >> 18));
            s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool number() {
        const char* start = p_;
        if (at('-')) ++p_;
        if (at('0')) {
            ++p_;
        } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && digit(*p_)) ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (at('.')) {
            whole = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (at('e') || at('E')) {
            whole = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        // The C library reads from a terminated copy.
        const std::string text(start, p_);
        const char* first = text.c_str();
        const char* last = first + text.size();
        char* stop = nullptr;
        if (whole) {
            // An integer as nlohmann takes it: signed or unsigned when it fits, else a double.
            errno = 0;
            if (*first == '-') {
                const long long n = std::strtoll(first, &stop, 10);
                if (errno == 0 && stop == last) return out_.number_integer(n);
            } else {
                const unsigned long long n = std::strtoull(first, &stop, 10);
                if (errno == 0 && stop == last) return out_.number_unsigned(n);
            }
        }
        const double d = std::strtod(first, &stop);
        if (stop != last || !std::isfinite(d)) return false;
        return out_.number_float(d, text);
    }

    const char* p_;
    const char* end_;
    ValueBuilder& out_;
};

json to(const Value& v, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("to_json: table nests too deep (cycle?)");
    switch (v.type()) {
        case Value::Type::Boolean: return v.as_bool();
        case Value::Type::Number: {
            double d = v.as_number();
            if (!std::isfinite(d)) return nullptr;
            if (v.is_integer()) return static_cast<int64_t>(d);
            return d;
        }
        case Value::Type::String: return v.as_string();
        case Value::Type::Table: {
            const Table& t = v.as_table();
            int64_t n = t.len();
            if (n > 0 && static_cast<std::size_t>(n) == t.size()) {
                json a = json::array();
                for (const auto& e : t.sequence()) a.push_back(to(e, depth + 1));
                return a;
            }
            json o = json::object();
            t.for_each([&](const Value& k, const Value& val) { o[k.describe()] = to(val, depth + 1); });
            return o;
        }
        default: return nullptr;
    }
}
}  // namespace

std::optional<Value> parse_json(const std::string& text, std::string* error) {
    // The scanner writes numbers with a '.', as the C library reads them in the usual locale.
    if (*std::localeconv()->decimal_point == '.') {
        try {
            ValueBuilder fast;
            if (Scanner(text, fast).run() && fast.result) return std::move(fast.result);
        } catch (const std::exception&) {
            // Read again below, where the reason is kept.
        }
    }
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (ok && builder.result) return std::move(builder.result);
    if (error) *error = builder.error;
    return std::nullopt;
}

std::string to_json(const Value& v, int indent) {
    return to(v, 0).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
