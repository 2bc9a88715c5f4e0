/*
 * Tests saves queued for the worker beside saves made at once to the same path, and what flush()
 * does with those that failed. The tests share one file name in the fixture's data directory and
 * read the result straight from disk. A failure is made by putting a directory at that path.
 * Queued saves are settled by Worker::finish(), by the end of a WorkerGate scope or by flush(),
 * while their callbacks need a Director frame as well.
 */
#include "engine/platform/SaveQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Director.h"
#include "support/TestEnv.h"
#include "support/WorkerGate.h"

using namespace engine;
using testenv::WorkerGate;

namespace {

class SaveQueueTest : public testenv::EngineTest {
protected:
    std::string path() const { return data_dir_ + "save.txt"; }
    std::string on_disk() const { return FileUtils::read_file(path()).value_or("<none>"); }
    bool named_as_failed() const {
        const auto failed = FileUtils::failed_writes();
        return std::find(failed.begin(), failed.end(), path()) != failed.end();
    }
    // A folder where the file goes makes every write of it fail.
    void block() { std::filesystem::create_directory(path()); }
    void unblock() { std::filesystem::remove(path()); }
    // Steps one frame, in which the callbacks of finished worker jobs are called.
    void completions() { Director::instance().step(1.0 / 60); }
};

TEST_F(SaveQueueTest, TheNewestSaveIsTheOneOnDisk) {
    struct Save {
        bool later;
        const char* text;
    };
    struct Row {
        const char* name;
        std::vector<Save> saves;
    };
    const Row rows[] = {
        {"later saves coalesce", {{true, "1"}, {true, "2"}, {true, "3"}}},
        {"a save at once after a queued one", {{true, "1"}, {false, "2"}}},
        {"a queued save after one at once", {{false, "1"}, {true, "2"}}},
        {"at once between queued ones", {{true, "1"}, {false, "2"}, {true, "3"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With no file at the start, whatever is found on disk was written by this row.
        std::filesystem::remove(path());
        {
            WorkerGate gate;
            for (const Save& s : row.saves) {
                if (s.later) {
                    SaveQueue::save_later(path(), s.text);
                    EXPECT_NE(on_disk(), s.text) << "not by the caller";
                } else {
                    EXPECT_TRUE(SaveQueue::save_now(path(), s.text));
                    EXPECT_EQ(on_disk(), s.text);
                }
            }
        }
        // For queued 1, at once 2, queued 3, the disk holds 2 until the gate's scope ends and 3
        // after it; the queued 1 must not land over the 2.
        EXPECT_EQ(on_disk(), row.saves.back().text);
    }
}

TEST_F(SaveQueueTest, SavesThatGoOutAsOneWriteReportOnce) {
    std::vector<std::string> told;
    {
        WorkerGate gate;
        for (const char* text : {"1", "2", "3"})
            SaveQueue::save_later(path(), text, {}, [&told, text](bool ok) { told.push_back(std::string(text) + (ok ? " saved" : " failed")); });
    }
    EXPECT_TRUE(told.empty()) << "the report comes on the main thread";
    completions();
    // Three callbacks were passed, but the saves merged into one write, so only the callback of
    // the newest text is called.
    EXPECT_EQ(told, std::vector<std::string>{"3 saved"});
}

TEST_F(SaveQueueTest, AFailedLaterSaveIsNamedAndTheNextSaveWritesIt) {
    block();
    // Starts as true, so only a callback that reports failure can make the check below pass.
    bool saved = true;
    SaveQueue::save_later(path(), "energy 4", {}, [&saved](bool ok) { saved = ok; });
    Worker::instance().finish();
    completions();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(named_as_failed());
    unblock();
    SaveQueue::save_later(path(), "energy 5");
    Worker::instance().finish();
    EXPECT_EQ(on_disk(), "energy 5");
    EXPECT_FALSE(named_as_failed());
    EXPECT_TRUE(SaveQueue::flush()) << "nothing left unsaved";
}

TEST_F(SaveQueueTest, FlushWritesWhatAFailedSaveLeftAndWhatTheWorkerStillHolds) {
    // A failed save that nothing replaced, later or at once, is written again by the flush at
    // exit: the disk may have room again by then.
    for (const bool later : {true, false}) {
        SCOPED_TRACE(later ? "a later save" : "a save at once");
        // The first pass leaves a file here, and block() cannot make a directory at a path that a
        // file holds.
        std::filesystem::remove(path());
        block();
        if (later) SaveQueue::save_later(path(), "bag 4");
        else EXPECT_FALSE(SaveQueue::save_now(path(), "bag 4"));
        // In the queued pass nothing has waited for the worker yet, so flush() itself must settle
        // that save before it can answer.
        EXPECT_FALSE(SaveQueue::flush()) << "still blocked";
        unblock();
        EXPECT_TRUE(SaveQueue::flush());
        EXPECT_EQ(on_disk(), "bag 4");
        EXPECT_FALSE(named_as_failed());
    }
    // A save still queued behind other work is on disk once the flush returns.
    std::filesystem::remove(path());
    Worker::instance().run([] { return true; });
    SaveQueue::save_later(path(), "energy 6");
    EXPECT_TRUE(SaveQueue::flush());
    EXPECT_EQ(on_disk(), "energy 6");
}

TEST_F(SaveQueueTest, AnOlderFailedSaveIsNotWrittenOverANewerOne) {
    block();
    SaveQueue::save_later(path(), "old");
    Worker::instance().finish();
    unblock();
    // "old" is still waiting as a failed save here. The newer save has to drop it, or the flush
    // below would write it over "new".
    EXPECT_TRUE(SaveQueue::save_now(path(), "new"));
    EXPECT_TRUE(SaveQueue::flush());
    EXPECT_EQ(on_disk(), "new");
}

TEST_F(SaveQueueTest, SavesKeepTheWholeCheckOfTheBackup) {
    // The previous generation becomes the backup only when it is whole by the save's check.
    auto whole = [](const std::string& text) { return text.rfind("ok", 0) == 0; };
    ASSERT_TRUE(SaveQueue::save_now(path(), "ok 1", whole));
    SaveQueue::save_later(path(), "broken", whole);
    // Waiting here keeps the two queued saves from merging; otherwise "broken" would never reach
    // the disk and the check of the backup would not be tried.
    Worker::instance().finish();
    SaveQueue::save_later(path(), "ok 2", whole);
    Worker::instance().finish();
    EXPECT_EQ(on_disk(), "ok 2");
    // Writing "broken" made "ok 1" the backup. Writing "ok 2" then found "broken" in the file,
    // which fails the check, so the backup stayed "ok 1".
    EXPECT_EQ(FileUtils::read_file(path() + ".bak").value_or(""), "ok 1");
}

}  // namespace
