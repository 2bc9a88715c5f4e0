#include "core/Game_Config.h"

#include "core/NativeSettings.h"

int Game_Config::test_mode() {
    const engine::Value value = NativeSettings::section(kSection).get("TEST_MODE");
    return value.is_number() && value.to_number() == 1 ? 1 : 0;
}
