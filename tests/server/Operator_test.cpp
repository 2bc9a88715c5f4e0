// The operator's commands do what they say or nothing: a command line they cannot follow as
// typed is refused whole, so no mail, code or setting goes out other than the one asked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "server/Database.h"
#include "server/Migrations.h"
#include "server/Operator.h"

namespace {

constexpr int64_t kNoon = 1798459200;

class OperatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "operator-test-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        db_ = server::Database::open("sqlite:" + dir_ + "/game.db");
        server::Migrations::apply(*db_);
        db_->transaction([](server::Connection& c) {
            c.query("INSERT INTO players (id, account, account_type, name, sex, created, login_time)"
                    " VALUES (7, 'device', 0, 'n', 1, 0, 0)");
        });
    }
    void TearDown() override {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int run(const std::vector<std::string>& args, std::string* said = nullptr) {
        std::ostringstream out, err;
        int status = server::Operator(*db_, kNoon).run(args, out, err);
        if (said) *said = out.str() + err.str();
        return status;
    }
    // What the listing commands show of the whole database.
    std::string stored() {
        std::string all;
        for (const char* what : {"codes", "mail", "setting"}) {
            std::ostringstream out, err;
            server::Operator(*db_, kNoon).run({what, "list"}, out, err);
            all += out.str();
        }
        return all;
    }
    std::string dir_;
    std::unique_ptr<server::Database> db_;
};

TEST_F(OperatorTest, ACommandLineItCannotFollowAsTypedIsRefusedAndStoresNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"a mistyped --to", {"mail", "send", "--title", "T", "--content", "C", "--too", "7", "--award", "item_01:1"},
         "unknown option --too"},
        {"a mistyped --award", {"mail", "send", "--title", "T", "--content", "C", "--to", "7", "--awards", "item_01:1"},
         "unknown option --awards"},
        {"a mistyped --uses", {"codes", "add", "SPRING", "--type", "3", "--use", "100"}, "unknown option --use"},
        {"an award list given twice", {"mail", "send", "--title", "T", "--content", "C", "--award", "item_01:1",
                                       "--award", "item_02:5"}, "--award is given twice"},
        {"two receivers", {"mail", "send", "--title", "T", "--content", "C", "--to", "7", "--to", "8", "--award", "item_01:1"},
         "--to is given twice"},
    };
    const std::string before = stored();
    for (const Case& c : cases) {
        std::string said;
        EXPECT_EQ(run(c.args, &said), 2) << c.what << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(stored(), before) << c.what;
    }
}

}  // namespace
