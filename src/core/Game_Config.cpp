/*
 * Answers two debug settings, asking for the section on each call and turning a missing or wrongly
 * typed value into 0 or empty text.
 */
#include "core/Game_Config.h"

#include "core/NativeSettings.h"

int Game_Config::test_mode() {
    const engine::Value value = NativeSettings::section(kSection).get("TEST_MODE");
    return value.is_number() && value.to_number() == 1 ? 1 : 0;
}

std::string Game_Config::test_head_url() {
    const engine::Value value = NativeSettings::section(kSection).get("test_head_url");
    return value.is_string() ? value.as_string() : "";
}
