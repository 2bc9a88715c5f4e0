/*
 * Routes logging and device identifiers through one replaceable table of functions. log,
 * get_device_id and get_imei look their function up in table() on each call, so a table passed to
 * install takes effect at once. The fallback builds its identifiers from the clock plus a random
 * part.
 */
#include "GameEx/Foundations/Utils/JavaUtils.h"

#include <sys/random.h>

#include <ctime>

#include "core/ProcessRandom.h"
#include "engine/base/Log.h"

namespace {

engine::Value& installed() {
    static engine::Value t;
    return t;
}

std::string now_seconds() { return std::to_string(static_cast<long long>(std::time(nullptr))); }

std::string draw(int64_t low, int64_t high) {
    return std::to_string(ProcessRandom::generator().range(low, high));
}

// The device account is a tourist's only proof: its secret part comes from the system's secure
// source, 22 letters or digits (131 bits), never from a seeded generator.
std::string secret_part() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out;
    while (out.size() < 22) {
        // 248 of the 256 byte values are usable, so a batch of 32 yields about 31 characters on
        // average and one batch is normally enough for 22.
        unsigned char bytes[32];
        // A short or failed read is discarded whole, so bytes the call did not fill never reach
        // the result.
        if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) continue;
        for (unsigned char b : bytes)
            if (b < 248 && out.size() < 22) out += kAlphabet[b % 62];  // 248 = 4 x 62: no bias
    }
    return out;
}

}  // namespace

engine::Value JavaUtils::table() {
    // Tested at each use, so install(nil) brings the fallback back on the next call.
    if (installed().is_nil()) installed() = fallback();
    return installed();
}

void JavaUtils::install(engine::Value table) { installed() = std::move(table); }

engine::Value JavaUtils::fallback() {
    engine::ValueFunction log_line = [](const engine::Args& a) {
        std::string tag = a.size() > 0 ? a[0].to_string() : "";
        std::string content = a.size() > 1 ? a[1].to_string() : "";
        engine::log("//" + tag + "//  " + content);
        return engine::Value();
    };
    engine::ValueFunction device_id = [](const engine::Args&) {
        // A new value on each call; nothing here remembers the last one, so a caller that needs a
        // lasting id must store it.
        return engine::Value("-" + now_seconds() + "-" + secret_part());
    };
    engine::ValueFunction imei = [](const engine::Args&) { return engine::Value(now_seconds() + draw(10000, 100000)); };
    return engine::Value::record({{"log", log_line}, {"get_device_id", device_id}, {"get_imei", imei}});
}

void JavaUtils::log(const std::string& tag, const std::string& content) {
    table()["log"].call({tag, content});
}

std::string JavaUtils::get_device_id() { return table()["get_device_id"].call().to_string(); }

std::string JavaUtils::get_imei() { return table()["get_imei"].call().to_string(); }
