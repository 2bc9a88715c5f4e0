#pragma once
#include <string>

#include "engine/base/Value.h"

// The native layer's utility table {log, get_device_id, get_imei}. When the native layer has not
// supplied one, the desktop fallback is installed at first use.
class JavaUtils {
public:
    static engine::Value table();
    // The native layer's own table; nil goes back to the fallback.
    static void install(engine::Value table);
    // log prints "//tag//  content"; get_device_id gives "-<seconds>-<22 letters or digits from the
    // system's secure random source>"; get_imei gives "<seconds><10000..100000>", its number from
    // the process generator.
    static engine::Value fallback();

    // Calls through the installed table.
    static void log(const std::string& tag, const std::string& content);
    static std::string get_device_id();
    static std::string get_imei();
};
