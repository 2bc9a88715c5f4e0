#pragma once
#include <string>

#include "engine/base/Value.h"

// The outcomes of the desktop stand-ins of the native layer, read from "native_settings.json"
// in the writable directory at every call, so a test or a session script chooses them. One
// section a stand-in: "orka" (the login SDK), "coffer" (the payment), "talkingdata" (analytics);
// each stand-in documents its fields. Without the file every section is empty and the stand-ins
// use their defaults; an unreadable file is logged and read as none.
class NativeSettings {
public:
    static constexpr const char* kFileName = "native_settings.json";

    // The section's table; an empty table when it is missing.
    static engine::Value section(const std::string& name);
    // A boolean field of a section, or the fallback when it is missing or not a boolean.
    static bool flag(const engine::Value& section, const char* field, bool fallback);
};
