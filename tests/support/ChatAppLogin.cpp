/*
 * Writes the settings file before it selects login platform 1; a failed write returns early
 * through ASSERT_TRUE and leaves the platform unchanged. share_outcome is pasted into the JSON
 * unescaped.
 */
#include "support/ChatAppLogin.h"

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "core/NativeSettings.h"
#include "engine/platform/FileUtils.h"

namespace testenv {

void use_chat_app(const std::string& share_outcome) {
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(
        engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
        R"({"orka": {"marlo": {"installed": true, "share": ")" + share_outcome + R"("}}})"));
    AppGlobals::instance().set_login_platform(1);
}

}  // namespace testenv
