// game_server: answers the game alone (./serve), or runs one operator command on its database.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "Migrations.h"
#include "Operator.h"

namespace {

// Set by the signal handlers and read by the wait loop in main; atomic because a handler can
// interrupt that loop at any point.
std::atomic<bool> stopping{false};

// Ends with the heading "commands:" because --help prints Operator::usage() right after it.
const char* kUsage =
    "usage: game_server [--db URL] [--host H] [--port N] [--updates DIR] [--now T] [--threads N]\n"
    "       game_server [--db URL] COMMAND ...\n"
    "  --db URL       sqlite:FILE (default sqlite:game.db) or postgresql://...\n"
    "  --host H       the address to listen on (default 127.0.0.1)\n"
    "  --port N       the port (default 8080; 0: a free one)\n"
    "  --updates DIR  the update folder, served under /package/gorbo/hotUpdate/carrow/\n"
    "  --now T        the clock starts at T seconds since the epoch\n"
    "  --threads N    threads answering requests (default 32)\n"
    "commands:\n";

// True only when the entire text is one number within lo..hi: "80" passes, "80x" fails because
// only two of its three characters are used, and "" or a number too large for long long makes
// stoll throw, which counts as a failure too. A number out of range is still written to out, so
// read out only after true.
bool whole(const std::string& text, long long lo, long long hi, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= lo && out <= hi;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Returns 2 for a command line it can't use, 1 when an exception ends the work, 0 after --help or
// a normal stop, and otherwise the result of the operator command.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc), command;
    server::ServerConfig config;
    config.port = 8080;
    std::optional<long long> now;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << server::Operator::usage();
            return 0;
        }
        // The server's own options may stand anywhere; the rest after a command is the command's.
        if ((a == "--db" || a == "--host" || a == "--port" || a == "--updates" || a == "--now" ||
                       a == "--threads")) {
            if (i + 1 >= args.size()) {
                std::cerr << "game_server: " << a << " needs a value\n";
                return 2;
            }
            const std::string& v = args[++i];
            long long n = 0;
            // A numeric option whose text fails whole() matches no branch and falls to the error
            // below, so "--port 70000" ends with 2 instead of keeping the default.
            if (a == "--db") config.database = v;
            else if (a == "--host") config.host = v;
            else if (a == "--updates") config.updates = v;
            else if (a == "--port" && whole(v, 0, 65535, n)) config.port = static_cast<int>(n);
            else if (a == "--threads" && whole(v, 1, 1024, n)) config.threads = static_cast<int>(n);
            else if (a == "--now" && whole(v, 0, 1LL << 40, n)) now = n;
            else {
                std::cerr << "game_server: " << a << " takes a whole number in range, not " << v << "\n";
                return 2;
            }
        } else if (command.empty() && !server::Operator::is_command(a)) {
            // The first word that is not an option must name a command; once one is stored, later
            // words are passed on to it unchecked.
            std::cerr << "game_server: unknown option " << a << " (see --help)\n";
            return 2;
        } else command.push_back(a);
    }
    if (now) {
        // Adds the steady time since start-up to T, so changes of the system clock don't move it:
        // with --now 1000 it reads 1002 after 2.9 seconds, as the cast drops the fraction.
        const auto started = std::chrono::steady_clock::now();
        const long long at = *now;
        config.clock = [started, at] {
            return static_cast<int64_t>(at + std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::steady_clock::now() - started)
                                                 .count());
        };
    }
    try {
        if (!command.empty()) {
            auto db = server::Database::open(config.database);
            server::Migrations::apply(*db);
            int64_t t = config.clock ? config.clock() : static_cast<int64_t>(std::time(nullptr));
            return server::Operator(*db, t).run(command, std::cout, std::cerr);
        }
        server::GameServer game(config);
        // The handler only sets the flag; the shutdown itself runs on the main thread. Installed
        // before start(), so a signal that arrives during start-up is kept and ends the wait loop
        // at once.
        std::signal(SIGINT, [](int) { stopping = true; });
        std::signal(SIGTERM, [](int) { stopping = true; });
        int port = game.start();
        std::fprintf(stderr, "game_server: listening on %s (%s)\n", game.endpoint().c_str(),
                     game.database().backend().c_str());
        (void)port;
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        game.stop();
        std::fprintf(stderr, "game_server: stopped\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "game_server: " << e.what() << "\n";
        return 1;
    }
}
