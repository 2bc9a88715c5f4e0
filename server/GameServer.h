#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Database.h"
#include "GameService.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerConfig {
    std::string database = "sqlite:game.db";  // sqlite:FILE or postgresql://...
    std::string host = "127.0.0.1";
    int port = 0;                 // 0: a free port
    std::string updates;          // the update folder served under kUpdatePath; empty: none
    GameService::Clock clock;     // nothing: the system clock
    std::optional<int> zone_offset;
    int threads = 32;
    // One line a request; nothing: standard error.
    std::function<void(const std::string&)> log;
};

// The game server: the protocol's endpoint "/interface.php" (the query's handler and findex, the
// body "json_data=" followed by the JSON as it is), the sandbox payment, and the update folder.
// Its own threads answer; start() returns once it listens.
//
//   GameServer s(config);
//   int port = s.start();   // ... s.endpoint() is "http://127.0.0.1:<port>/interface.php"
class GameServer {
public:
    static constexpr const char* kEndpointPath = "/interface.php";
    static constexpr const char* kPayPath = "/sandbox/pay";
    static constexpr const char* kUpdatePath = "/package/gorbo/hotUpdate/carrow/";
    static constexpr std::size_t kMaxBody = 256 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr int kBacklog = 1024;

    // Opens the database and brings its schema up to date; throws DatabaseError, also for a
    // database that takes no writes.
    explicit GameServer(ServerConfig config);
    ~GameServer();
    // Binds and starts answering; the bound port. Throws std::runtime_error when it cannot.
    int start();
    // Stops answering and waits for the threads; again does nothing.
    void stop();

    int port() const { return port_; }
    std::string endpoint() const;
    GameService& service() { return *service_; }
    Database& database() { return *db_; }

    // The JSON after "json_data=", or nothing when the body is not of that form, is not JSON or
    // nests deeper than kMaxDepth.
    static std::optional<nlohmann::json> parse_body(const std::string& body);

private:
    void routes();
    void log(const std::string& line) const;

    ServerConfig config_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<GameService> service_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listen_fd_ = -1;
};

}  // namespace server
