// The endpoint as the client speaks to it: the query names the method, the body is
// "json_data=" and the JSON as it is; what is not of that form, too big or too deep is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "server/GameServer.h"

namespace {

using nlohmann::json;

// Runs a real GameServer on a temporary folder and speaks to it over HTTP on the loopback address.
// The log lines are collected in lines_, which the server's threads write and the tests read, so
// both sides hold m_ while they touch it.
class WireTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wire-test-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        // The updates folder sits beside game.db, so a path that climbs one level out of it would
        // reach an existing file. The folder test depends on this layout.
        std::filesystem::create_directories(dir_ + "/updates/v2");
        std::ofstream(dir_ + "/updates/v2/manifest.json") << "{\"version\": 2}";
        server::ServerConfig config;
        config.database = "sqlite:" + dir_ + "/game.db";
        config.updates = dir_ + "/updates";
        config.clock = [] { return int64_t(1798459200); };
        config.threads = 2;
        config.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_);
            lines_.push_back(line);
        };
        server_ = std::make_unique<server::GameServer>(config);
        server_->start();
        // The port is asked of the server after start(), so the test does not have to assume a
        // fixed one.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    void TearDown() override {
        // The server must be gone before the fixture's members are destroyed: its log callback
        // uses m_ and lines_, which are declared after server_ and so would be destroyed first.
        // The folder is removed last, once no server uses it.
        client_.reset();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The errCode of a POST, or -status when the HTTP answer is not 200.
    int post(const std::string& query, const std::string& body) {
        auto r = client_->Post(("/interface.php?" + query).c_str(), body, "application/x-www-form-urlencoded");
        // No HTTP answer at all gives -1, which cannot be taken for a refused status such as -413.
        if (!r) return -1;
        if (r->status != 200) return -r->status;
        return json::parse(r->body)["errCode"].get<int>();
    }
    // Whether a line of the log holds the text (begins with it, when at_start). The server's
    // threads write a request's line after its answer, so lines need not keep the requests' order.
    bool logged(const std::string& text, bool at_start = false) const {
        // Takes no lock itself, so the caller must hold m_. The mutex is not recursive and the
        // tests already hold it when they call this.
        for (const std::string& l : lines_)
            if (at_start ? l.rfind(text, 0) == 0 : l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string dir_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex m_;
    std::vector<std::string> lines_;
};

TEST_F(WireTest, WhatIsNotTheWiresFormIsRefused) {
    const std::string login = R"("1":"secret-device","2":0,"3":1,"4":"n")";
    struct Case {
        const char* what;
        std::string query, body;
        // The expected value tells the kinds of refusal apart: 1 when the body is not of the
        // wire's form, 7 when the query names no known method, and a negative HTTP status when the
        // request is refused before it gets an errCode.
        int err;
    } cases[] = {
        {"a login as the client sends it", "handler=account&findex=2007", "json_data={" + login + "}", 0},
        {"no parameters as an empty object", "handler=message&findex=2016", "json_data={}", 0},
        {"no parameters as an empty list", "handler=message&findex=2016", "json_data=[]", 0},
        {"a list with values", "handler=message&findex=2016", "json_data=[1]", 1},
        {"a body without json_data=", "handler=message&findex=2016", "{}", 1},
        {"a body that is not JSON", "handler=message&findex=2016", "json_data={\"1\":", 1},
        {"a form-encoded body", "handler=message&findex=2016", "json_data=%7B%7D", 1},
        {"nesting too deep", "handler=message&findex=2016", "json_data=" + std::string(40, '[') + std::string(40, ']'), 1},
        {"a method id of another module", "handler=friend&findex=2016", "json_data={}", 7},
        {"a method id that is not a number", "handler=message&findex=20x6", "json_data={}", 7},
        {"no query", "", "json_data={}", 7},
        {"a body over the limit", "handler=account&findex=2008",
         "json_data={\"1\":\"1\",\"2\":\"" + std::string(server::GameServer::kMaxBody, 'x') + "\"}", -413},
    };
    // In the last case the value alone is kMaxBody characters long, so the text around it takes
    // the body past the limit.
    for (const Case& c : cases) EXPECT_EQ(post(c.query, c.body), c.err) << c.what;
}

TEST_F(WireTest, OneLogLineARequestNamesTheRouteButNoAccountOrArchive) {
    ASSERT_EQ(post("handler=account&findex=2007", R"(json_data={"1":"secret-device","2":0,"3":1,"4":"n"})"), 0);
    ASSERT_EQ(post("handler=account&findex=2008", R"(json_data={"1":"1","2":"archive-text-9"})"), 0);
    // The line follows the answer: wait for it, with a generous bound.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The lock is taken anew on each turn and released at its end, or the server's threads could
    // not add the lines being waited for. On a timeout the size check below fails the test, so it
    // cannot hang.
    while (std::chrono::steady_clock::now() < limit) {
        std::lock_guard<std::mutex> lock(m_);
        if (lines_.size() >= 2) break;
    }
    std::lock_guard<std::mutex> lock(m_);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_TRUE(logged("POST account/2007 200 errCode=0"));
    EXPECT_TRUE(logged("POST account/2008 200 errCode=0"));
    // Both secrets were really sent in the bodies above, one as the login's account and one as the
    // archive, so finding neither shows that parameters are kept out of the log.
    for (const std::string& l : lines_) {
        EXPECT_EQ(l.find("secret-device"), std::string::npos);
        EXPECT_EQ(l.find("archive-text"), std::string::npos);
    }
}

TEST_F(WireTest, AControlCharacterInTheQueryOrThePathStaysInsideItsRequestsOneLogLine) {
    struct Case {
        const char* what;
        const char* method;
        const char* target;
        const char* shown;  // how the caller's text reads in the line
    };
    // Control characters must appear as \x and two hex digits, and a backslash as two. So %0A is
    // logged as \x0a, while %5Cx0a, which decodes to a backslash followed by x0a, is logged as
    // \\x0a and cannot be mistaken for it.
    const std::vector<Case> cases = {
        {"a line break in the method's name", "POST", "/interface.php?handler=x%0Aserver:%20POST%20account/2007&findex=1",
         "server: POST x\\x0aserver: POST account/2007/1 200 errCode=7"},
        {"a carriage return and an escape in the method id", "POST", "/interface.php?handler=account&findex=%0D%1B[2K",
         "server: POST account/\\x0d\\x1b[2K 200 errCode=7"},
        {"a line break in an update file's path", "GET", "/package/gorbo/hotUpdate/carrow/a%0Aserver:%20b",
         "server: GET /package/gorbo/hotUpdate/carrow/a\\x0aserver: b 404"},
        {"a backslash stays told apart from an escape", "POST", "/interface.php?handler=x%5Cx0a&findex=1",
         "server: POST x\\\\x0a/1 200 errCode=7"},
    };
    for (const Case& c : cases) {
        auto r = std::string(c.method) == "GET" ? client_->Get(c.target) : client_->Post(c.target, "json_data={}", "text/plain");
        ASSERT_TRUE(r) << c.what;
    }
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        std::lock_guard<std::mutex> lock(m_);
        if (lines_.size() >= cases.size()) break;
    }
    std::lock_guard<std::mutex> lock(m_);
    // One line per request: a line break let through from the caller's text would either add an
    // entry or show up in the character check that follows.
    ASSERT_EQ(lines_.size(), cases.size());
    for (const std::string& l : lines_) EXPECT_EQ(l.find_first_of("\n\r\x1b"), std::string::npos) << l;
    // Matched from the start of the line, so text that merely imitates a log line further along
    // does not count.
    for (const Case& c : cases) EXPECT_TRUE(logged(c.shown, true)) << c.what;
}

TEST_F(WireTest, ARequestAWebPageSendsIsRefusedAndChangesNothing) {
    // The first login on the new database makes the account that the calls below address as "1",
    // with the name "n" that is checked at the end.
    ASSERT_EQ(post("handler=account&findex=2007", R"(json_data={"1":"device","2":0,"3":1,"4":"n"})"), 0);
    const std::string bill = [&] {
        auto r = client_->Post("/interface.php?handler=sns&findex=2073",
                               R"(json_data={"1":"1","2":"pay_6","3":6,"4":60,"5":1,"6":"s","7":0})", "text/plain");
        return r ? json::parse(r->body)["result"].get<std::string>() : std::string();
    }();
    ASSERT_FALSE(bill.empty());
    // The Origin header is what marks these requests as sent by a web page. The other requests in
    // this test go without it and are accepted.
    const httplib::Headers page = {{"Origin", "http://pages.example"}};
    struct Case {
        const char* what;
        std::string target;
        std::string body;
    };
    // The targets cover both the game's interface and the sandbox payment, so the refusal has to
    // apply to more than one route. Each request would otherwise be a valid change to account 1 or
    // its bill.
    const std::vector<Case> cases = {
        {"a cloud copy written over", "/interface.php?handler=account&findex=2008", R"(json_data={"1":"1","2":"0,0|x"})"},
        {"a name changed", "/interface.php?handler=account&findex=2010", R"(json_data={"1":"1","2":"web","3":2})"},
        {"an order settled", "/sandbox/pay?bill=" + bill, ""},
    };
    for (const Case& c : cases) {
        auto r = client_->Post(c.target.c_str(), page, c.body, "text/plain");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 403) << c.what;
    }
    auto archive = client_->Post("/interface.php?handler=account&findex=2009", R"(json_data={"1":"1"})", "text/plain");
    ASSERT_TRUE(archive);
    EXPECT_EQ(json::parse(archive->body)["result"], "");
    auto search = client_->Post("/interface.php?handler=friend&findex=2027", R"(json_data={"1":"1","2":"1"})", "text/plain");
    ASSERT_TRUE(search);
    // The name given at login is still there, so the refused rename to "web" was not applied
    // before the 403 was sent.
    EXPECT_EQ(json::parse(search->body)["result"]["name"], "n");
    auto paid = client_->Post(("/sandbox/pay?bill=" + bill).c_str(), "", "text/plain");
    ASSERT_TRUE(paid);
    EXPECT_EQ(json::parse(paid->body)["result"]["state"], "paid") << "the order is still open for the game's own payment";
}

TEST_F(WireTest, TheUpdateFolderIsServedAtTheStartScenesPathAndNothingOutsideIt) {
    auto r = client_->Get("/package/gorbo/hotUpdate/carrow/v2/manifest.json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "{\"version\": 2}");
    // The first two paths point at the real game.db one level up, written plainly and with encoded
    // dots, so their 404 is a refusal and not a missing file. The third stays inside the folder
    // but names a file that does not exist.
    for (const char* path : {"/package/gorbo/hotUpdate/carrow/../game.db", "/package/gorbo/hotUpdate/carrow/%2e%2e/game.db",
                             "/package/gorbo/hotUpdate/carrow/v2/missing.zip"}) {
        auto bad = client_->Get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_EQ(bad->status, 404) << path;
    }
}

}  // namespace
