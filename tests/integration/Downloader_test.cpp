// The hot update's downloader against a loopback folder.
#include "core/Downloader.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "support/UpdateTest.h"

namespace {

using engine::FileUtils;

// Serves files from the updates folder and downloads them into the data folder, so both ends of a
// transfer can be checked on disk.
class DownloaderTest : public testenv::UpdateTest {
protected:
    // What one task reported: the lines in order, and a flag the waiting loops watch.
    struct Heard {
        std::vector<std::string> log;
        bool done = false;
    };
    // Success and failure both set the flag, so a wait ends whichever way the task goes. The
    // callbacks hold a reference to the record, which must still exist when a report comes.
    Downloader::Task task(const std::string& file, const std::string& id, Heard& heard) {
        Downloader::Task t;
        t.url = server_->base_url() + file;
        t.storage_path = data_dir_ + file;
        t.task_id = id;
        t.on_success = [&heard](const std::string& tid) { heard.log.push_back("success " + tid), heard.done = true; };
        t.on_failure = [&heard](int code, const std::string&, const std::string& tid) {
            heard.log.push_back("failure " + std::to_string(code) + " " + tid), heard.done = true;
        };
        return t;
    }
    void serve(const std::string& file, const std::string& bytes) { ASSERT_TRUE(FileUtils::write_file_atomic(updates_ + file, bytes)); }
};

TEST_F(DownloaderTest, TwoTasksReportToTheirOwnRecordsAndOnlyWholeBodiesTakeTheRealName) {
    serve("a.bin", "aaaa");
    // The transfer of this file is broken off, so its task must fail with code 1 while the other,
    // run beside it, succeeds.
    server_->cut("b.bin");
    serve("b.bin", std::string(100000, 'b'));
    Downloader d;
    Heard a, b;
    d.run_task(task("a.bin", "a#1", a));
    d.run_task(task("b.bin", "b#1", b));
    ASSERT_TRUE(step_network_until([&] { return a.done && b.done; }));
    EXPECT_EQ(a.log, std::vector<std::string>{"success a#1"});
    EXPECT_EQ(b.log, std::vector<std::string>{"failure 1 b#1"});
    EXPECT_EQ(FileUtils::read_file(data_dir_ + "a.bin"), "aaaa");
    // Neither the final name nor the .part file may remain after a broken transfer.
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "b.bin"));
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "b.bin.part"));
}

TEST_F(DownloaderTest, ASecondRunOfAnIdReplacesTheRecordAndItsDownload) {
    serve("a.bin", "aaaa");
    serve("c.bin", "cc");
    Downloader d;
    Heard first, second;
    d.run_task(task("a.bin", "x", first));
    auto replacement = task("c.bin", "x", second);
    d.run_task(replacement);
    // The record is replaced within the call, before the network is stepped.
    EXPECT_EQ(d.get_task_info_by_id("x")->url, replacement.url);
    ASSERT_TRUE(step_network_until([&] { return second.done; }));
    // The replaced task hears nothing at all, not even a failure.
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(second.log, std::vector<std::string>{"success x"});
    // A late report for the id reaches the record that holds it now.
    Downloader::on_c_success(d.handle(), "x");
    // The report made by hand adds a second line to the log of the task now stored under "x".
    EXPECT_EQ(second.log.size(), 2u);
}

TEST_F(DownloaderTest, ReportsNamingNoDownloaderOrNoTaskChangeNothing) {
    Downloader d;
    Heard heard;
    serve("a.bin", "aaaa");
    d.run_task(task("a.bin", "a", heard));
    // No downloader has this handle, so the report is dropped although the task id exists in the
    // real one.
    Downloader::on_c_success(d.handle() + 1000, "a");
    Downloader::on_c_failure(d.handle(), 1, "x", "never-stored");
    Downloader::on_c_progress(d.handle(), 10, 5, "never-stored");
    // Checked before the network is stepped, so the real download cannot have added a line yet.
    EXPECT_TRUE(heard.log.empty());
    EXPECT_EQ(d.get_task_info_by_id("never-stored"), nullptr);
    // The stray reports left the real task intact, and it still finishes.
    ASSERT_TRUE(step_network_until([&] { return heard.done; }));
}

TEST_F(DownloaderTest, AnAnswerOtherThanOkFailsWithItsStatus) {
    Downloader d;
    Heard heard;
    d.run_task(task("missing.bin", "m", heard));
    ASSERT_TRUE(step_network_until([&] { return heard.done; }));
    // An answer with another status gives code 2, which sets it apart from the broken transfer's
    // code 1.
    EXPECT_EQ(heard.log, std::vector<std::string>{"failure 2 m"});
    EXPECT_FALSE(FileUtils::is_file(data_dir_ + "missing.bin"));
}

}  // namespace
