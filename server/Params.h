#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace server {

// Why a call is refused; the number is the answer's errCode.
enum class ErrCode : int {
    Ok = 0,
    BadRequest = 1,     // not the wire's form: query, body or JSON
    BadParameter = 2,   // a parameter missing, of the wrong kind, out of range or too long
    UnknownId = 3,      // no such player, message, mail, code or order
    LimitReached = 4,   // a day's limit or a code's uses are spent
    AlreadyDone = 5,    // a once-only claim made before
    NotAllowed = 6,     // not between friends, or oneself
    NoRoute = 7,        // a method with no caller, or none at all
    PaymentRefused = 8, // the sandbox payment's outcome was not a success
    ServerError = 9,    // the storage failed; nothing was changed
};

// A refusal: the call answers errCode and changes nothing (its transaction is rolled back).
class Refusal : public std::runtime_error {
public:
    Refusal(ErrCode code, const std::string& what) : std::runtime_error(what), code(code) {}
    ErrCode code;
};

// The positional parameters of one call, {"1": .., "2": ..} (or an empty list for none). Each
// reader refuses what is missing, of the wrong kind or out of its range.
class Params {
public:
    explicit Params(nlohmann::json object) : object_(std::move(object)) {}
    // False when the body is neither an object nor an empty list.
    static bool well_formed(const nlohmann::json& body);

    // A whole number, given as a JSON number or as decimal text, within [lo, hi].
    int64_t integer(int position, int64_t lo, int64_t hi) const;
    // A number, fractions allowed, within [lo, hi].
    double number(int position, double lo, double hi) const;
    // Text of at most max_bytes; empty refused unless allowed. A number is taken as its text.
    std::string text(int position, std::size_t max_bytes, bool empty_allowed = false) const;
    // An account id: a positive decimal number, as text or as a number.
    int64_t id(int position) const;
    // The value as sent, null when absent.
    const nlohmann::json& at(int position) const;

private:
    nlohmann::json object_;
};

}  // namespace server
