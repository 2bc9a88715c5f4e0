#include "GameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "LogText.h"
#include "Migrations.h"

namespace server {

namespace {

const std::string kPrefix = "json_data=";

// Brackets nest no deeper than limit, strings aside.
bool shallow(const std::string& text, std::size_t from, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') in_string = true;
        else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') --depth;
    }
    return true;
}

void answer(httplib::Response& res, const nlohmann::json& body) {
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

thread_local std::chrono::steady_clock::time_point request_start;

}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {
    if (!config_.clock) config_.clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    db_ = Database::open(config_.database);
    Migrations::apply(*db_);
    // A database that reads but takes no writes (a read-only file) would have the server answer
    // and refuse every login: it is refused here instead.
    try {
        db_->transaction([](Connection& c) { c.query("UPDATE schema_version SET version = version"); });
    } catch (const DatabaseError& e) {
        throw DatabaseError(std::string("the database takes no writes: ") + e.what());
    }
    service_ = std::make_unique<GameService>(*db_, config_.clock, config_.zone_offset);
    http_ = std::make_unique<httplib::Server>();
    routes();
}

GameServer::~GameServer() { stop(); }

std::optional<nlohmann::json> GameServer::parse_body(const std::string& body) {
    if (body.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    if (!shallow(body, kPrefix.size(), kMaxDepth)) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(body.begin() + static_cast<std::ptrdiff_t>(kPrefix.size()), body.end(),
                                             nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

void GameServer::log(const std::string& line) const {
    if (config_.log) config_.log(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void GameServer::routes() {
    httplib::Server& h = *http_;
    int threads = config_.threads;
    h.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    h.set_payload_max_length(kMaxBody);
    h.set_read_timeout(10);
    // Stopping waits for idle kept-alive connections: keep them briefly, but for many requests.
    h.set_keep_alive_timeout(1);
    h.set_keep_alive_max_count(1000);
    // The library listens with a backlog of 5, which drops connections of many clients at once;
    // listening again on the bound socket raises it.
    h.set_socket_options([this](int fd) {
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Answers go out in pieces (head, body): none waits for the client's delayed ACK.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listen_fd_ = fd;
    });
    h.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        request_start = std::chrono::steady_clock::now();
        // A web page open in the player's browser reaches a loopback server too, and would act as
        // any player it names. Browsers mark such requests with an Origin header; the game never sends one.
        if (req.has_header("Origin")) {
            res.status = 403;
            nlohmann::json reply = GameService::refusal(ErrCode::BadRequest, "a web page's request is refused");
            res.set_header("X-Err-Code", std::to_string(reply.value("errCode", 0)));
            answer(res, reply);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    h.Post(kEndpointPath, [this](const httplib::Request& req, httplib::Response& res) {
        auto params = parse_body(req.body);
        nlohmann::json reply =
            params ? service_->call(req.get_param_value("handler"), req.get_param_value("findex"), *params)
                   : GameService::refusal(ErrCode::BadRequest, "the body is not json_data= and a JSON text");
        res.set_header("X-Err-Code", std::to_string(reply.value("errCode", 0)));
        answer(res, reply);
    });
    h.Post(kPayPath, [this](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json reply = service_->pay(req.get_param_value("bill"));
        res.set_header("X-Err-Code", std::to_string(reply.value("errCode", 0)));
        answer(res, reply);
    });
    if (!config_.updates.empty()) {
        std::string mount(kUpdatePath);
        mount.pop_back();
        if (!h.set_mount_point(mount, config_.updates))
            throw std::runtime_error("the update folder " + config_.updates + " is not a folder");
    }
    // One line a request: the method, the route (never its parameters), the status, the time.
    h.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request_start).count();
        std::string what = req.path;
        if (req.path == kEndpointPath) what = req.get_param_value("handler") + "/" + req.get_param_value("findex");
        // The path and the query are the caller's: a line break there would write a line of its own.
        what = LogText::one_line(what.substr(0, 200));
        std::string code = res.get_header_value("X-Err-Code");
        char line[512];
        std::snprintf(line, sizeof line, "server: %s %s %d%s%s %.1f ms", req.method.c_str(), what.c_str(),
                      res.status, code.empty() ? "" : " errCode=", code.c_str(), ms);
        log(line);
    });
}

int GameServer::start() {
    if (thread_.joinable()) return port_;
    if (config_.port == 0) port_ = http_->bind_to_any_port(config_.host);
    else port_ = http_->bind_to_port(config_.host, config_.port) ? config_.port : -1;
    if (port_ <= 0) throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
    if (listen_fd_ >= 0) ::listen(listen_fd_, kBacklog);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_->is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    return port_;
}

void GameServer::stop() {
    if (!thread_.joinable()) return;
    http_->stop();
    thread_.join();
}

std::string GameServer::endpoint() const {
    return "http://" + config_.host + ":" + std::to_string(port_) + kEndpointPath;
}

}  // namespace server
