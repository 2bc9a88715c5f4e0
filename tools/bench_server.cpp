// The game server under load: concurrent loopback clients calling a mix of routes for a while.
// Prints requests per second, p50/p99 latency and errors, per backend.
//   bench_server [--clients 200] [--seconds 60] [--backend sqlite|postgresql|both] [--pg URL]
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/NumberRange.h"
#include "server/GameServer.h"
#include "tests/server/PostgresCluster.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// One entry in ms for each timed request, failed ones included.
struct Result {
    long requests = 0, errors = 0;
    std::vector<double> ms;
};

// Success needs a reply, status 200 and a JSON body whose errCode is 0. The parser is told not to
// throw, so a malformed body counts as a failure; an object without errCode does too, as the
// lookup yields null.
bool post(httplib::Client& c, const std::string& module, int id, const json& params) {
    auto r = c.Post(("/interface.php?handler=" + module + "&findex=" + std::to_string(id)).c_str(),
                    "json_data=" + params.dump(), "text/plain");
    if (!r || r->status != 200) return false;
    json a = json::parse(r->body, nullptr, false);
    return !a.is_discarded() && a["errCode"] == 0;
}

// Starts a server on the given database, registers the players, then lets one thread per client
// send requests until the deadline. Setup requests are left out of the result.
Result run(const std::string& url, int clients, int seconds) {
    server::ServerConfig config;
    config.database = url;
    config.threads = clients;  // one worker a kept-alive connection: none waits in the queue
    // Log lines are dropped, so printing them does not weigh on the figures.
    config.log = [](const std::string&) {};
    server::GameServer s(config);
    int port = s.start();
    // One player a client, each befriended with the next.
    std::vector<std::string> players;
    {
        httplib::Client c("127.0.0.1", port);
        for (int i = 0; i < clients; ++i) {
            auto r = c.Post("/interface.php?handler=account&findex=2007",
                            "json_data=" + json({{"1", "bench-" + std::to_string(i)}, {"2", 0}, {"3", 1}, {"4", "b"}}).dump(),
                            "text/plain");
            // The order matters: players[i] is the account that client thread i plays as.
            players.push_back(json::parse(r->body)["result"]["guid"]);
        }
        // Steps by two, so the pairs are 0 with 1, 2 with 3 and so on; with an odd count the last
        // player stays unpaired.
        for (int i = 0; i + 1 < clients; i += 2) {
            post(c, "message", 2011, {{"1", players[i]}, {"2", players[i + 1]}, {"3", 1}, {"4", 0}});
            // The second player's list is fetched because the 2015 call needs the id of an entry
            // in it; with an empty list that call is skipped.
            auto r = c.Post("/interface.php?handler=message&findex=2012", "json_data=" + json({{"1", players[i + 1]}}).dump(),
                            "text/plain");
            json list = json::parse(r->body)["result"];
            if (!list.empty()) post(c, "message", 2015, {{"1", players[i + 1]}, {"2", list[0]["id"]}, {"3", 1}});
        }
    }
    std::mutex m;
    Result total;
    // One deadline for all threads, checked only between requests: a request begun before it is
    // finished and counted, so the run can last slightly longer.
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    // Each thread needs its own copy of i, which the loop goes on changing; the rest can be
    // captured by reference because the threads are joined before this function returns.
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);  // as the game's transport keeps its connections
            c.set_tcp_nodelay(true);  // and sends without waiting for ACKs
            c.set_read_timeout(15);  // and gives a request up after 15 s
            // Seeded with the client's number, so client i draws the same sequence of picks in
            // every run and on either backend.
            std::mt19937 chance(i);
            // Counted privately and merged once at the end, so the clients don't contend for the
            // lock while under load.
            Result mine;
            const std::string& me = players[i];
            while (Clock::now() < end) {
                // With 100 equally likely values, the thresholds below read as percentages: 25,
                // 15, 20, 15, 10, 5, 5 and 5.
                int pick = std::uniform_int_distribution<int>(0, 99)(chance);
                // The same pick sets the route and its parameters, so each route sees only part of
                // the range: picks 40 to 59 send levels 41 to 50 and 1 to 10.
                int level = 1 + pick % 50;
                auto start = Clock::now();
                bool ok;
                if (pick < 25) ok = post(c, "friend", 2028, {{"1", me}});
                else if (pick < 40) ok = post(c, "account", 2005, {{"1", me}});
                else if (pick < 60) ok = post(c, "chapter", 2042, {{"1", me}, {"2", level}, {"3", 1 + pick % 3}, {"4", pick * 100}});
                else if (pick < 75) ok = post(c, "chapter", 2043, {{"1", me}, {"2", level}});
                else if (pick < 85) ok = post(c, "seaVenture", 2061, {{"1", me}, {"2", pick % 7}});
                else if (pick < 90) ok = post(c, "seaVentureMgr", 2052, json::object());
                else if (pick < 95) ok = post(c, "message", 2012, {{"1", me}});
                else ok = post(c, "account", 2008, {{"1", me}, {"2", "1,2,3," + std::to_string(pick)}});
                // The time covers building the parameters and parsing the reply as well as the
                // round trip.
                mine.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                ++mine.requests;
                if (!ok) ++mine.errors;
            }
            std::lock_guard<std::mutex> lock(m);
            total.requests += mine.requests;
            total.errors += mine.errors;
            total.ms.insert(total.ms.end(), mine.ms.begin(), mine.ms.end());
        });
    // After the joins nothing else touches total, so it is returned without the lock.
    for (auto& t : threads) t.join();
    return total;
}

// Takes the result by value because it sorts the latencies.
void report(const std::string& backend, Result r, int seconds, int clients) {
    std::sort(r.ms.begin(), r.ms.end());
    // Picks the sample at q times the count, rounded down and capped at the last index: of 250
    // samples p50 is index 125 and p99 is index 247. No samples gives 0.
    auto at = [&](double q) { return r.ms.empty() ? 0.0 : r.ms[std::min(r.ms.size() - 1, std::size_t(q * r.ms.size()))]; };
    // The rate divides by the requested seconds, not by the measured time.
    std::printf("%-10s clients %d  %ds  requests %ld  rps %.0f  p50 %.2f ms  p99 %.2f ms  errors %ld\n", backend.c_str(),
                clients, seconds, r.requests, double(r.requests) / seconds, at(0.50), at(0.99), r.errors);
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 200, seconds = 60;
    std::string backend = "both", pg;
    // Whole counts of 1 or more and a backend it has: a mistyped one is refused rather than run
    // for minutes as some other load, or as none.
    constexpr int kMost = std::numeric_limits<int>::max();
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        // Every option takes the next argument as its value; an option at the end gets an empty
        // one, which --backend and --pg refuse.
        const std::string v = i + 1 < argc ? argv[++i] : "";
        if (a == "--clients") ok = engine::whole_number(v, 1, kMost, clients);
        else if (a == "--seconds") ok = engine::whole_number(v, 1, kMost, seconds);
        else if (a == "--backend") {
            backend = v;
            ok = v == "sqlite" || v == "postgresql" || v == "both";
        } else if (a == "--pg") {
            pg = v;
            ok = !v.empty();
        } else ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: bench_server [--clients N] [--seconds S] [--backend sqlite|postgresql|both] [--pg URL]"
                             " (counts of 1 or more)\n");
        // 2 means bad arguments; 1 is returned when a backend's setup fails.
        return 2;
    }
    if (backend == "sqlite" || backend == "both") {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-server-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on tmpl names the new directory.
        if (!mkdtemp(tmpl.data())) return 1;
        report("sqlite", run("sqlite:" + tmpl + "/game.db", clients, seconds), seconds, clients);
        // run has returned by now and its server is destroyed, so the database file is no longer
        // in use when the directory goes.
        std::filesystem::remove_all(tmpl);
    }
    if (backend == "postgresql" || backend == "both") {
        // A URL from --pg is used as given; without one, a new database is made on the tests' own
        // cluster.
        if (pg.empty()) {
            auto& cluster = servertest::PostgresCluster::instance();
            if (!cluster.running()) {
                std::fprintf(stderr, "bench_server: PostgreSQL cannot start here: %s\n", cluster.why().c_str());
                // With both backends chosen, the sqlite line has already been printed by this
                // point.
                return 1;
            }
            pg = cluster.new_database();
        }
        report("postgresql", run(pg, clients, seconds), seconds, clients);
    }
    return 0;
}
