/*
 * Turns the positional parameters of one call into checked C++ values, or refuses the call. Each
 * reader fetches its value through at(), accepts only the JSON kinds it knows, converts the value
 * and then checks its range or length. A failure throws a BadParameter Refusal that names the
 * position. Reading changes nothing in the object, so the readers may run in any order.
 */
#include "Params.h"

#include <charconv>
#include <cmath>

namespace server {

namespace {
// at() returns a reference, so an absent value needs a null that outlives the call.
const nlohmann::json kNull;

std::string where(int position) { return "parameter " + std::to_string(position); }

// Takes digits only, without sign or spaces. The largest 18-digit number is below the int64_t
// limit of about 9.22e18, so from_chars cannot overflow here.
bool decimal(const std::string& t, int64_t& out) {
    if (t.empty() || t.size() > 18) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    std::from_chars(t.data(), t.data() + t.size(), out);
    return true;
}
}  // namespace

bool Params::well_formed(const nlohmann::json& body) {
    return body.is_object() || (body.is_array() && body.empty());
}

const nlohmann::json& Params::at(int position) const {
    // The empty list that well_formed lets through has no keys, so every position in it reads as
    // null.
    if (!object_.is_object()) return kNull;
    auto it = object_.find(std::to_string(position));
    return it == object_.end() ? kNull : *it;
}

int64_t Params::integer(int position, int64_t lo, int64_t hi) const {
    const nlohmann::json& v = at(position);
    int64_t n = 0;
    if (v.is_number_integer()) n = v.get<int64_t>();
    else if (v.is_number_float()) {
        double d = v.get<double>();
        // Up to 9e15, which is below 2^53, a double holds every whole number exactly, so the cast
        // loses nothing: 3.0 becomes 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15)
            throw Refusal(ErrCode::BadParameter, where(position) + " is not a whole number");
        n = static_cast<int64_t>(d);
    } else if (v.is_string()) {
        std::string t = v.get<std::string>();
        bool negative = !t.empty() && t[0] == '-';
        // "-12" is read as 12 and negated afterwards; a lone "-" leaves an empty text, which
        // decimal refuses.
        if (!decimal(negative ? t.substr(1) : t, n))
            throw Refusal(ErrCode::BadParameter, where(position) + " is not a whole number");
        if (negative) n = -n;
    } else throw Refusal(ErrCode::BadParameter, where(position) + " is missing or not a number");
    if (n < lo || n > hi)
        throw Refusal(ErrCode::BadParameter, where(position) + " is out of range " + std::to_string(lo) + ".." +
                                                 std::to_string(hi));
    return n;
}

double Params::number(int position, double lo, double hi) const {
    const nlohmann::json& v = at(position);
    if (!v.is_number()) throw Refusal(ErrCode::BadParameter, where(position) + " is missing or not a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) throw Refusal(ErrCode::BadParameter, where(position) + " is out of range");
    return d;
}

std::string Params::text(int position, std::size_t max_bytes, bool empty_allowed) const {
    const nlohmann::json& v = at(position);
    std::string t;
    if (v.is_string()) t = v.get<std::string>();
    else if (v.is_number()) t = v.dump();
    else if (v.is_null() && empty_allowed) return t;
    else throw Refusal(ErrCode::BadParameter, where(position) + " is missing or not a text");
    if (t.size() > max_bytes) throw Refusal(ErrCode::BadParameter, where(position) + " is too long");
    if (t.empty() && !empty_allowed) throw Refusal(ErrCode::BadParameter, where(position) + " is empty");
    return t;
}

int64_t Params::id(int position) const {
    const nlohmann::json& v = at(position);
    int64_t n = 0;
    if (v.is_number_integer()) n = v.get<int64_t>();
    else if (v.is_string() && decimal(v.get<std::string>(), n)) {
    } else if (v.is_number_float() && v.get<double>() == std::floor(v.get<double>()) && v.get<double>() > 0 &&
               v.get<double>() < 9e15) n = static_cast<int64_t>(v.get<double>());
    else throw Refusal(ErrCode::BadParameter, where(position) + " is not an account id");
    // The branches above let 0 and negative integers through, so the sign is settled here.
    if (n <= 0) throw Refusal(ErrCode::BadParameter, where(position) + " is not an account id");
    return n;
}

}  // namespace server
