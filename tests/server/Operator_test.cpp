// The operator's commands do what they say or nothing: a command line they cannot follow as
// typed is refused whole, so no mail, code or setting goes out other than the one asked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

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

// The game answers an empty code with its refusal, has no gift pack 0, lists no reward mail without awards or with a
// count above 32 bits, shows four awards of a mail, pays none on a notice, and reads no mail list
// past 1 MiB, which a hundred mails of the longest texts stay under.
TEST_F(OperatorTest, WhatNoGameCouldTakeIsRefusedAndTheEdgesItTakesAreStoredAsSaid) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string listed;  // the line the listings show for it, when taken
    };
    const std::string huge = "item_02:2147483648";
    const std::string title(256, 't'), content(4096, 'c'), item(64, 'i');
    const Case cases[] = {
        {"an empty code", {"codes", "add", "", "--type", "3"}, 2, ""},
        {"a code of gift pack 0", {"codes", "add", "ZERO", "--type", "0"}, 2, ""},
        {"a reward mail without awards", {"mail", "send", "--title", "T", "--content", "C"}, 2, ""},
        {"a notice with awards", {"mail", "send", "--title", "T", "--content", "C", "--notice", "--award", "item_01:1"}, 2, ""},
        {"five awards", {"mail", "send", "--title", "T", "--content", "C", "--award", "a:1,b:1,c:1,d:1,e:1"}, 2, ""},
        {"a count above 32 bits", {"mail", "send", "--title", "T", "--content", "C", "--award", huge}, 2, ""},
        {"a title too long", {"mail", "send", "--title", title + "t", "--content", "C", "--notice"}, 2, ""},
        {"a content too long", {"mail", "send", "--title", "T", "--content", content + "c", "--notice"}, 2, ""},
        {"an item name too long", {"mail", "send", "--title", "T", "--content", "C", "--award", item + "i:1"}, 2, ""},
        {"a one-letter code", {"codes", "add", "K", "--type", "3"}, 0, "K type 3 uses 1 used 0\n"},
        {"four awards of the largest count", {"mail", "send", "--title", "T", "--content", "C", "--to", "7",
                                               "--award", "a:1,b:2,c:3,item_02:2147483647"}, 0,
         "1 to 7 reward \"T\" [{\"item_id\":\"a\",\"item_num\":1},{\"item_id\":\"b\",\"item_num\":2},"
         "{\"item_id\":\"c\",\"item_num\":3},{\"item_id\":\"item_02\",\"item_num\":2147483647}] read 0\n"},
        {"a notice", {"mail", "send", "--title", "N", "--content", "C", "--notice"}, 0, "2 to all notice \"N\" [] read 0\n"},
        {"the longest texts", {"mail", "send", "--title", title, "--content", content, "--award", item + ":1"}, 0,
         "3 to all reward \"" + title + "\" [{\"item_id\":\"" + item + "\",\"item_num\":1}] read 0\n"},
    };
    for (const Case& c : cases) {
        const std::string before = stored();
        std::string said;
        EXPECT_EQ(run(c.args, &said), c.status) << c.what << ": " << said;
        const std::string after = stored();
        if (c.listed.empty()) {
            EXPECT_EQ(after, before) << c.what;
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + c.listed.size()) << c.what << ": " << after;
        EXPECT_NE(after.find(c.listed), std::string::npos) << c.what << ": " << after;
    }
}

// Output that takes nothing, as a redirect to a full disk.
class FullDisk : public std::streambuf {
protected:
    int overflow(int) override { return traits_type::eof(); }
};

// A listing lost on the way out is a failure; a change whose line is lost is still stored and
// said done, so it is not made twice.
TEST_F(OperatorTest, AListingThatCannotBeWrittenFailsAndAStoredChangeStaysDone) {
    ASSERT_EQ(run({"codes", "add", "SPRING", "--type", "3"}), 0);
    ASSERT_EQ(run({"mail", "send", "--title", "T", "--content", "C", "--notice"}), 0);
    db_->transaction([](server::Connection& c) {
        c.query("INSERT INTO orders (bill, player, charge_code, price, price_tenths, platform, signature, environment,"
                " state, created) VALUES ('2026122900000001', 7, 'c1', '6', '60', 1, '', '', 'created', 0)");
    });
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"codes", "list"}, 1},
        {{"mail", "list"}, 1},
        {{"setting", "list"}, 1},
        {{"orders", "list"}, 1},
        {{"codes", "add", "SUMMER", "--type", "3"}, 0},
    };
    for (const Case& c : cases) {
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(server::Operator(*db_, kNoon).run(c.args, out, err), c.status) << c.args[0] << " " << c.args[1];
        if (c.status) EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
    }
    EXPECT_NE(stored().find("SUMMER type 3"), std::string::npos);
}

}  // namespace
