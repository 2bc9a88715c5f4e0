#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "GameApp.h"
#include "StopSignals.h"

int main(int argc, char** argv) {
    StopSignals::install();
    AppOptions options;
    auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        std::fprintf(stderr, "game_app: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }
    return GameApp(options).run(argv[0]);
}
