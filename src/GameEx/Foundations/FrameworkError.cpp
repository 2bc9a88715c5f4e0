/*
 * Logs the text before throwing, so it is recorded even if a caller swallows the exception.
 */
#include "GameEx/Foundations/FrameworkError.h"

#include "engine/base/Log.h"

void framework_fail(const std::string& text) {
    engine::log(text);
    throw FrameworkError(text);
}
