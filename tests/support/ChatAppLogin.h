#pragma once
#include <string>

namespace testenv {

// The player counts as signed in through the chat app, whose stand-in is installed and answers a
// share with share_outcome ("success", "failure" or "none"); the settings file goes into the
// writable directory. The test puts the login platform back in its TearDown.
void use_chat_app(const std::string& share_outcome);

}  // namespace testenv
