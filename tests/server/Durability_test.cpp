// The server process killed (SIGKILL) at random moments while clients write: after a restart
// every write it answered is there, and the database is whole.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "server/Database.h"

namespace {

using nlohmann::json;

// The address is zeroed, so the bind asks for port 0 and the kernel picks a free one, which
// getsockname reads back. The socket is closed before returning so that the server can bind the
// same port.
int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The answer's result, or nothing when the call was not answered with errCode 0.
std::optional<json> call(httplib::Client& c, const std::string& module, int id, const json& params) {
    auto r = c.Post(("/interface.php?handler=" + module + "&findex=" + std::to_string(id)).c_str(),
                    "json_data=" + params.dump(), "text/plain");
    // A refused, timed out or broken connection gives an empty result, which is how a killed
    // server shows itself here.
    if (!r || r->status != 200) return std::nullopt;
    // With exceptions off, a body that is not valid JSON yields a discarded value instead of
    // throwing, and counts as unanswered.
    json a = json::parse(r->body, nullptr, false);
    if (a.is_discarded() || a["errCode"] != 0) return std::nullopt;
    return a["result"];
}

// Owns one child process. The test starts it while no writer thread runs, so the child cannot
// inherit a lock held by one when it builds its port string before the exec.
class ServerProcess {
public:
    ServerProcess(const std::string& db, int port) : port_(port) {
        pid_ = fork();
        if (pid_ == 0) {
            std::string p = std::to_string(port);
            execl(GAME_SERVER_BIN, GAME_SERVER_BIN, "--db", db.c_str(), "--port", p.c_str(), "--threads", "8",
                  static_cast<char*>(nullptr));
            // Reached when the exec fails. The child is then still a copy of the test, and _exit
            // ends it without running the test's exit handlers.
            _exit(127);
        }
    }
    // Waits, with a generous bound, until it answers.
    bool answering() {
        httplib::Client c("127.0.0.1", port_);
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit)
            if (call(c, "message", 2016, json::object())) return true;
        return false;
    }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close. Waiting for the
    // child means it is gone when this returns, and the database has lost that user.
    void kill() {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    ~ServerProcess() {
        // WNOHANG returns 0 while the child still runs, as after a failed assertion. After kill()
        // the child is already reaped and the call gives -1, so no signal goes to a pid that may
        // have been reused.
        if (waitpid(pid_, nullptr, WNOHANG) == 0) kill();
    }

private:
    pid_t pid_ = -1;
    int port_;
};

TEST(Durability, EveryAnsweredWriteOutlivesAKilledServer) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kill-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const std::string db = "sqlite:" + tmpl + "/game.db";
    constexpr int kWriters = 4, kRounds = 5;
    // The fixed seed repeats the same delays, though which write the kill hits still depends on
    // scheduling.
    std::mt19937 chance(7);
    std::map<std::string, std::string> accounts;  // answered logins: account -> guid
    std::map<std::string, long> archives;         // per writer's account: the last answered archive number
    long sent = 0;
    for (int round = 0; round < kRounds; ++round) {
        int port = free_port();
        ServerProcess server(db, port);
        ASSERT_TRUE(server.answering()) << "round " << round;
        std::atomic<bool> stop{false};
        // Guards sent, accounts and archives, which the writers share.
        std::mutex m;
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", port);
                // Short timeouts keep a writer from hanging on a dead server and holding up the
                // join.
                c.set_connection_timeout(2);
                c.set_read_timeout(2);
                std::string mine = "writer-" + std::to_string(w);
                auto guid = call(c, "account", 2007, {{"1", mine}, {"2", 0}, {"3", 1}, {"4", "w"}});
                if (!guid) return;
                for (long n = 0; !stop; ++n) {
                    std::string account;
                    long number;
                    {
                        std::lock_guard<std::mutex> lock(m);
                        account = "r" + std::to_string(round) + "-" + std::to_string(++sent);
                        // The counter runs on over writers and rounds, so account names never
                        // repeat and a writer's later archive has a higher number than its earlier
                        // ones.
                        number = sent;
                    }
                    auto made = call(c, "account", 2007, {{"1", account}, {"2", 0}, {"3", 2}, {"4", "n"}});
                    auto stored = call(c, "account", 2008, {{"1", (*guid)["guid"]}, {"2", std::to_string(number)}});
                    // Only answered writes are recorded. An unanswered one may or may not be
                    // stored, and the test demands neither.
                    std::lock_guard<std::mutex> lock(m);
                    if (made) accounts[account] = (*made)["guid"];
                    if (stored) archives[mine] = std::max(archives[mine], number);
                    if (!made && !stored) return;
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 400)(chance)));
        // Killed before stop is set, so the writers are still sending at that moment; the other
        // order could let them finish first.
        server.kill();
        stop = true;
        for (auto& t : writers) t.join();
    }
    ASSERT_GT(accounts.size(), 0u);
    int port = free_port();
    ServerProcess server(db, port);
    ASSERT_TRUE(server.answering());
    httplib::Client c("127.0.0.1", port);
    for (const auto& [account, guid] : accounts) {
        auto again = call(c, "account", 2007, {{"1", account}, {"2", 0}, {"3", 2}, {"4", "n"}});
        ASSERT_TRUE(again);
        EXPECT_EQ((*again)["guid"], guid) << account;
        EXPECT_EQ((*again)["loginType"], 1) << account << " was made anew";
    }
    // If 41 was the last answered number and 45 was sent without an answer, finding 41 or 45
    // passes and 40 fails.
    for (const auto& [writer, number] : archives) {
        auto guid = call(c, "account", 2007, {{"1", writer}, {"2", 0}, {"3", 1}, {"4", "w"}});
        ASSERT_TRUE(guid);
        auto text = call(c, "account", 2009, {{"1", (*guid)["guid"]}});
        ASSERT_TRUE(text);
        // The last answered archive, or one sent after it whose answer the kill swallowed.
        EXPECT_GE(std::stol(text->get<std::string>()), number) << writer;
    }
    // The server must be gone before the test opens the database itself.
    server.kill();
    auto check = server::Database::open(db);
    check->transaction([](server::Connection& conn) {
        EXPECT_EQ(conn.query("PRAGMA integrity_check").at(0).text(0), "ok");
    });
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
