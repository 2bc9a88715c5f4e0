#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "GameApp.h"
#include "StopSignals.h"

int main(int argc, char** argv) {
    StopSignals::install();
    AppOptions options;
    auto parsed = options.parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        std::fprintf(stderr, "game_app: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }
    // A package file that is missing or broken ends the run with its message, not an abort.
    try {
        return GameApp(options).run(argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_app: %s\n", e.what());
        return 1;
    }
}
